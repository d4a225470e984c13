// The page around ZUVEL: it starts the program (zuvel.js, a fresh instance for every start,
// as a fresh process on Linux), gives it the log, the clock and the keys, shows its screen on
// the canvas, and saves the picture and the month's and year's reports. Nothing leaves the
// page: the log is a file the user gives, read where it lies a slice at a time as the program
// reads it (never copied whole), or one from the page's own site, or invented in the tab.
'use strict';

(() => {
  const WIDTH = 640, HEIGHT = 400;
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const consoleBox = document.getElementById('console');
  const fields = { M: 'target', B: 'basic', T: 'tax' };
  const fieldIds = new Set(Object.values(fields));
  const TOO_BIG = 2 ** 31;          // DOS's file pointer reaches no further
  const SITE_LOG_MOST = 64 << 20;   // log= fetches at most this many bytes

  // Host keys and the machine's keys they are, by the names key scripts use.
  const KEYS = {
    Escape: 'ESC', Enter: 'RETURN', NumpadEnter: 'RETURN', ArrowUp: 'UP', ArrowDown: 'DOWN',
    ArrowLeft: 'LEFT', ArrowRight: 'RIGHT', Home: 'HOME', End: 'HELP', F1: 'HELP',
    PageDown: 'ROLLUP', PageUp: 'ROLLDOWN', Insert: 'INS', Delete: 'DEL',
  };
  // q and Q are ESC too, as in less and htop: by the letter typed, whatever the layout.
  const LETTERS = { q: 'ESC', Q: 'ESC' };
  const MODIFIERS = {
    ShiftLeft: 'SHIFT', ShiftRight: 'SHIFT', ControlLeft: 'CTRL', ControlRight: 'CTRL',
    AltLeft: 'GRPH', AltRight: 'GRPH',
  };

  let tail = params.get('tail') || '';   // the DOS command tail, the fields' options in it
  let log = null;                        // the log, C:\QOB.LOG: a File or Blob
  let run = null;                        // the running program
  const held = new Map();                // host keys held: code -> the machine's key
  const idleWaiters = [];
  // Canvas updates, performance.now(): the first and last, how many; and when the latest start
  // first waited for a key with its screen shown.
  const shown = { first: 0, last: 0, count: 0, ready: 0 };

  const loaded = {
    wasm: WebAssembly.compileStreaming(fetch('zuvel.wasm'))
      .catch(() => fetch('zuvel.wasm').then((r) => r.arrayBuffer()).then(WebAssembly.compile)),
    font: fetchBytes('zuvel-cg.bin'),
  };

  async function fetchBytes(url, most = Infinity) {
    const response = await fetch(url, { credentials: 'same-origin' });
    if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
    if (Number(response.headers.get('content-length')) > most || !response.body)
      throw new Error(`${url} is larger than ${most >> 20} MB: choose it as a file instead`);
    const parts = [];
    let bytes = 0;
    for (const reader = response.body.getReader(); ;) {
      const { done, value } = await reader.read();
      if (done) break;
      if ((bytes += value.length) > most) {
        reader.cancel();
        throw new Error(`${url} is larger than ${most >> 20} MB: choose it as a file instead`);
      }
      parts.push(value);
    }
    const whole = new Uint8Array(bytes);
    parts.reduce((at, part) => (whole.set(part, at), at + part.length), 0);
    return whole;
  }

  function say(text) { consoleBox.textContent += text; }

  // The DOS clock's start: clock= as given, else the local time now.
  function clockText() {
    const given = params.get('clock');
    if (given) return given;
    const d = new Date(), two = (n) => String(n).padStart(2, '0');
    return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}T` +
      `${two(d.getHours())}:${two(d.getMinutes())}:${two(d.getSeconds())}`;
  }

  function resolveIdle() { idleWaiters.splice(0).forEach((resolve) => resolve()); }

  // The log's reads fail once its file has changed on disk since it was chosen.
  let unreadableSaid = false;
  function unreadable() {
    if (unreadableSaid) return;
    unreadableSaid = true;
    say('The log can no longer be read: its file has changed since it was chosen. Choose it again.\n');
  }

  // One instance of the module with its files in place; `host` answers its calls. The log's
  // name stands in drive C:, its bytes stay in `log` (see src/web/main.cpp).
  async function instance(host, print) {
    const [wasm, font] = await Promise.all([loaded.wasm, loaded.font]);
    const module = await createZuvel({
      zuvelHost: host,
      zuvelLog: log,
      zuvelUnreadable: unreadable,
      print, printErr: (line) => say(line + '\n'),
      instantiateWasm: (imports, receive) => {
        WebAssembly.instantiate(wasm, imports).then((i) => receive(i, wasm));
        return {};
      },
    });
    module.FS.mkdirTree('/zuvel/C');
    module.FS.writeFile('/zuvel-cg.bin', font);  // the working folder, see src/web/paths.h
    if (log) module.FS.writeFile('/zuvel/C/QOB.LOG', new Uint8Array(0));
    return module;
  }

  // The program's side of the page for one run (see src/web/pagehost.cpp).
  class Run {
    constructor() {
      this.keys = [];         // key events not yet taken
      this.wake = null;       // ends the program's current wait
      this.stopped = false;   // a later start took over: this run never wakes again
      this.over = false;      // the program has ended
      this.module = null;
      this.ready = 0;         // when it first waited for a key with the screen shown
    }
    wait(ms) {
      return new Promise((resolve) => {
        if (this.stopped) return;
        const timer = setTimeout(() => this.wake(), this.keys.length ? 0 : ms);
        this.wake = () => {
          clearTimeout(timer);
          this.wake = null;
          if (!this.stopped) resolve();
        };
      });
    }
    takeKey() { return this.keys.shift() || null; }
    // flags: 1 down, 2 a repeat, 4 Shift, 8 Ctrl, 16 Alt (see pagehost.cpp)
    key(name, flags) {
      this.keys.push({ name, flags });
      if (this.wake) this.wake();
    }
    show(rgba, top, bottom) {
      if (this.stopped) return;
      context.putImageData(new ImageData(rgba, WIDTH, HEIGHT), 0, 0, 0, top, WIDTH, bottom - top);
      shown.last = performance.now();
      if (!shown.count++) shown.first = shown.last;
    }
    idle() {
      if (this.keys.length || this.stopped) return;
      if (!this.ready) shown.ready = this.ready = performance.now();
      resolveIdle();
    }
    console(text) { if (!this.stopped) say(text); }
    ended(status) {
      this.over = true;
      if (this.stopped) return;
      if (!log) {
        say('No log yet: drop an access log anywhere on this page, choose one with the Log ' +
          'button, or try ZUVEL on an invented log.\n');
      } else {
        say(`ZUVEL has ended (status ${status}). Press Enter or click the screen to start it again.\n`);
      }
      resolveIdle();
    }
  }

  let starts = 0;  // runs started

  async function start() {
    ++starts;
    unreadableSaid = false;
    if (run) run.stopped = true;
    const current = run = new Run();
    const args = [`--clock=${clockText()}`];
    if (params.get('keys')) args.push(`--keys=${params.get('keys')}`);
    args.push('--', tail);
    try {
      current.module = await instance(current, (line) => current.console(line + '\n'));
      if (current.stopped) return;
      current.module.callMain(args);
    } catch (error) {
      say(`The page cannot start ZUVEL: ${error.message || error}\n`);
      resolveIdle();
    }
  }

  // The selected day's report as `zuvel --report=DATE --format=csv` gives it (the month's
  // tally and the day's figures), or with `year` the selected year's, `--report=YYYY`.
  async function reportCsv(year = false) {
    const m = run && run.module && !run.over ? run.module : null;
    const day = (m && m.UTF8ToString(m._zuvel_selected_date())) || clockText().slice(0, 10);
    const date = year ? day.slice(0, 4) : day;
    const lines = [];
    let ended;
    const status = new Promise((resolve) => { ended = resolve; });
    // The log's reads wait for the browser: the report is done when the program ends.
    const host = { ended, console: (t) => lines.push(t) };
    const module = await instance(host, (line) => lines.push(line + '\n'));
    module.callMain([`--report=${date}`, '--format=csv', '--', tail]);
    if (await status !== 0) throw new Error(lines.join('') || `status ${await status}`);
    return { date, csv: lines.join('') };
  }

  // A year of invented calls ending on the DOS clock's day, made in the tab by the sample
  // generator compiled into the module: the same bytes as `zuvel-sample --end=DAY --years=1`.
  async function sampleLog() {
    const module = await instance({ ended() {}, console() {} }, () => {});
    const [year, month, day] = clockText().slice(0, 10).split('-').map(Number);
    const at = module._zuvel_sample(year, month, day);
    return new Blob([module.HEAPU8.slice(at, at + module._zuvel_sample_size())]);
  }

  function save(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  // A log given to the page, File or Blob, is read where it lies; the one before is kept when
  // this one cannot be the log.
  function useLog(file) {
    if (!file) return;
    if (file.size >= TOO_BIG) {
      say(`${file.name || 'The file'} is 2 GiB or more: DOS cannot read that far. ZUVEL keeps its log.\n`);
      return;
    }
    log = file;
    consoleBox.textContent = '';
    canvas.focus();
    start();
  }

  // The fields' options replace those of the tail; an empty field leaves the option out.
  function applyFields() {
    const words = tail.split(' ').filter((w) => w && !/^\/[MBT]/i.test(w));
    const options = Object.entries(fields)
      .map(([option, id]) => [option, document.getElementById(id).value.trim()])
      .filter(([, value]) => /^\d{1,6}$/.test(value))
      .map(([option, value]) => `/${option}${value}`);
    const next = [...options, ...words].join(' ');
    if (next === tail) return;
    tail = next;
    consoleBox.textContent = '';
    start();
  }

  function showFieldsOfTail() {
    for (const [option, id] of Object.entries(fields)) {
      const word = tail.split(' ').find((w) => w.toUpperCase().startsWith('/' + option));
      if (word) document.getElementById(id).value = word.slice(2).match(/^\d*/)[0];
    }
  }

  // The largest whole factor of 640 x 400 that fits beside the controls.
  function fit() {
    const room = document.documentElement.clientHeight -
      (document.body.scrollHeight - canvas.offsetHeight);
    const factor = Math.max(1, Math.min(Math.floor(document.documentElement.clientWidth / WIDTH),
      Math.floor(room / HEIGHT)));
    canvas.style.width = `${WIDTH * factor}px`;
    canvas.style.height = `${HEIGHT * factor}px`;
  }

  // Keys typed into a field are the field's, and Enter or Escape there applies it (as leaving
  // it does) and gives the keys back to ZUVEL; a button, and the file chooser, keep their own
  // Enter and Space. Every other key is ZUVEL's, whatever has the focus.
  function keptByPage(event) {
    const target = event.target;
    if (target instanceof HTMLInputElement && fieldIds.has(target.id)) {
      if (event.type === 'keydown' && (event.key === 'Enter' || event.key === 'Escape')) {
        event.preventDefault();
        canvas.focus();
      }
      return true;
    }
    const control = target instanceof HTMLButtonElement || target instanceof HTMLInputElement;
    return control && (event.key === 'Enter' || event.key === ' ');
  }

  function modifierState(name) {
    return [...held.values()].includes(name);
  }

  function restart() {
    consoleBox.textContent = '';
    start();
  }

  function onKey(event) {
    if (keptByPage(event)) return;
    const down = event.type === 'keydown';
    const modifier = MODIFIERS[event.code];
    // A key goes up as the key it went down as (Shift may have changed its letter since).
    const key = modifier ? undefined : KEYS[event.code] || LETTERS[event.key] || held.get(event.code);
    if (!modifier && !key) return;
    event.preventDefault();  // no scrolling, no browser help, no menu
    if (run && run.over) {
      if (down && key === 'RETURN') restart();
      return;
    }
    if (!run) return;
    const before = modifier && modifierState(modifier);
    if (down) held.set(event.code, modifier || key); else held.delete(event.code);
    if (modifier) {
      if (modifierState(modifier) !== before) run.key(modifier, down ? 1 : 0);
    } else {
      run.key(key, (down ? 1 : 0) | (event.repeat ? 2 : 0) | (event.shiftKey ? 4 : 0) |
        (event.ctrlKey ? 8 : 0) | (event.altKey ? 16 : 0));
    }
  }

  // The page lost the keyboard: every key it holds goes up.
  function releaseKeys() {
    const keys = [...held];
    held.clear();
    if (!run) return;
    new Set(keys.filter(([code]) => MODIFIERS[code]).map(([, name]) => name))
      .forEach((name) => run.key(name, 0));
    keys.filter(([code]) => !MODIFIERS[code]).forEach(([, name]) => run.key(name, 0));
  }

  async function logFromSite(url) {
    const target = new URL(url, location.href);
    if (target.origin !== location.origin) throw new Error(`log= must name a file of this site, not ${target.origin}`);
    log = new Blob([await fetchBytes(target.href, SITE_LOG_MOST)]);
  }

  document.addEventListener('keydown', onKey);
  document.addEventListener('keyup', onKey);
  window.addEventListener('blur', releaseKeys);
  window.addEventListener('resize', fit);
  document.addEventListener('dragover', (e) => { e.preventDefault(); document.body.classList.add('dragging'); });
  document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    document.body.classList.remove('dragging');
    useLog(e.dataTransfer.files[0]);
  });
  document.getElementById('log').addEventListener('change', (e) => useLog(e.target.files[0]));
  canvas.addEventListener('click', () => { if (run && run.over) restart(); });
  document.getElementById('sample').addEventListener('click', () =>
    sampleLog().then(useLog, (error) => say(`No invented log: ${error.message || error}\n`)));
  for (const id of Object.values(fields)) document.getElementById(id).addEventListener('change', applyFields);
  document.getElementById('save-png').addEventListener('click', () =>
    canvas.toBlob((blob) => save(blob, 'zuvel.png'), 'image/png'));
  document.getElementById('save-csv').addEventListener('click', () =>
    reportCsv().then(({ date, csv }) => save(new Blob([csv], { type: 'text/csv' }), `zuvel-${date.slice(0, 7)}.csv`),
      (error) => say(`No report: ${error.message}\n`)));
  document.getElementById('save-year').addEventListener('click', () =>
    reportCsv(true).then(({ date, csv }) => save(new Blob([csv], { type: 'text/csv' }), `zuvel-${date}.csv`),
      (error) => say(`No report: ${error.message}\n`)));

  // For links, tests and measurements.
  window.zuvel = {
    // Resolves once the program waits for a key with every key played and the canvas shows
    // the screen (or once it has ended).
    idle: () => new Promise((resolve) => (run && run.over ? resolve() : idleWaiters.push(resolve))),
    reportCsv: (year) => reportCsv(year).then((r) => r.csv),
    shown,
    get starts() { return starts; },
  };

  showFieldsOfTail();
  fit();
  canvas.focus();
  (params.get('log') ? logFromSite(params.get('log')) : Promise.resolve())
    .catch((error) => say(`No log: ${error.message}\n`))
    .then(start);
})();
