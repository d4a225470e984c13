// The web page in a real browser (Debian's chromium through puppeteer-core), against the
// headless PNGs of the same log, clock and keys. Run by tests/e2e/web.sh, which gives
// ZUVEL (build/zuvel), ZUVEL_BUILD (its folder), ZUVEL_WEB (the page's files) and
// PUPPETEER (the folder puppeteer-core is installed in).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';

const puppeteer = createRequire(path.join(process.env.PUPPETEER, 'x.js'))('puppeteer-core');
const zuvel = process.env.ZUVEL;
const clock = '2026-12-21T10:30:00';
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'zuvel-web-'));
const fixture = (...p) => path.join(tmp, ...p);

// Two invented logs: `first` shown by log=, `second` given through the page.
function sampleLog(name, seed) {
  fs.mkdirSync(fixture(name));
  execFileSync(path.join(process.env.ZUVEL_BUILD, 'zuvel-sample'),
    ['--end=2026-12-21', '--years=1', `--seed=${seed}`, `--out=${fixture(name, 'QOB.LOG')}`]);
}

// The headless screen files of a run in fixture folder `dir`; returns the PNG's URL path.
function headless(dir, name, { keys = '', tail = [] } = {}) {
  execFileSync(zuvel, ['--display=none', `--clock=${clock}`, ...(keys ? [`--keys=${keys}`] : []),
    `--screen=${fixture(dir, name)}`, ...tail], { cwd: fixture(dir), stdio: 'ignore' });
  return `/fixture/${dir}/${name}.png`;
}

// Cells the page may show otherwise than a headless run: the running clock, and the free
// space of the drive (the tab's memory, not this machine's disk). Found in the run's .txt
// as [row, first column, columns].
function cellsThatMayDiffer(pngUrl) {
  const rows = fs.readFileSync(fixture(pngUrl.slice('/fixture/'.length).replace(/png$/, 'txt')), 'utf8').split('\n');
  const width = (s) => [...s].reduce((n, c) => n + (c.codePointAt(0) > 0xff && !/[\uff61-\uff9f]/.test(c) ? 2 : 1), 0);
  const cells = [];
  rows.forEach((row, r) => {
    for (const re of [/\d\d:\d\d\.\d\d/g, /\/ +\d+ Byte/g])
      for (const m of row.matchAll(re)) cells.push([r, width(row.slice(0, m.index)), width(m[0])]);
  });
  return cells;
}

// Chromium's own traffic (component updates, DNS of its services) kept off the network: no name
// resolves but the test server's address, and the background services stay off.
const kOffline = ['--disable-background-networking', '--disable-component-update', '--no-pings',
  '--disable-domain-reliability', '--disable-sync', '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1, EXCLUDE localhost'];
const requests = [];
let server, browser, origin;

function serve(req, res) {
  const url = new URL(req.url, 'http://127.0.0.1');
  const file = url.pathname.startsWith('/fixture/')
    ? fixture(url.pathname.slice('/fixture/'.length))
    : path.join(process.env.ZUVEL_WEB, url.pathname === '/' ? 'index.html' : url.pathname);
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };
  if (!fs.existsSync(file) || !fs.statSync(file).isFile()) return res.writeHead(404).end();
  res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
  res.end(fs.readFileSync(file));
}

async function open(query, viewport = { width: 1400, height: 1000 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on('request', (r) => requests.push(r.url()));
  if (process.env.ZUVEL_WEB_DEBUG) page.on('console', (m) => console.log('page:', m.text()));
  await page.goto(`${origin}/index.html?${query}`);
  await page.evaluate(() => window.zuvel.idle());
  return page;
}

const consoleText = (page) => page.$eval('#console', (e) => e.textContent);

// Dots of the canvas that differ from the PNG at `pngUrl` outside the cells that may differ.
// Blinking cells may be in their hidden phase: a few looks, a blink phase apart, find one
// that matches if any does.
async function differingDots(page, pngUrl) {
  const cells = cellsThatMayDiffer(pngUrl);
  let count;
  for (let look = 0; look < 4 && count !== 0; ++look) {
    if (look) await new Promise((r) => setTimeout(r, 300));
    count = await page.evaluate(async (url, cells) => {
      const expected = await createImageBitmap(await (await fetch(url)).blob());
      const scratch = new OffscreenCanvas(640, 400).getContext('2d');
      scratch.drawImage(expected, 0, 0);
      const want = scratch.getImageData(0, 0, 640, 400).data;
      const got = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 400).data;
      const masked = (x, y) => cells.some(([r, c, n]) => y >> 4 === r && x >> 3 >= c && x >> 3 < c + n);
      let differ = 0;
      for (let y = 0; y < 400; ++y)
        for (let x = 0; x < 640; ++x) {
          const i = (y * 640 + x) * 4;
          if (!masked(x, y) && (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2])) ++differ;
        }
      return differ;
    }, pngUrl, cells);
  }
  return count;
}

async function pressKeys(page, ...keys) {
  for (const key of keys) await page.keyboard.press(key);
  await page.evaluate(() => window.zuvel.idle());
}

before(async () => {
  sampleLog('first', 1);
  sampleLog('second', 7);
  server = http.createServer(serve);
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    protocolTimeout: 30000,
    args: ['--no-sandbox', '--headless=new', '--no-first-run', ...kOffline] });
});

after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(tmp, { recursive: true, force: true });
});

describe('the page shows what a headless run shows', { timeout: 120000 }, () => {
  const query = `log=/fixture/first/QOB.LOG&clock=${clock}`;

  it('the start screen', async () => {
    const page = await open(query);
    assert.equal(await differingDots(page, headless('first', 'start')), 0);
    await page.close();
  });

  it('the clock starts at clock= and runs', async () => {
    const page = await open(query);
    const cells = cellsThatMayDiffer(headless('first', 'start')).filter(([row]) => row > 0);
    assert.equal(cells.length, 1, 'the clock is on the screen once');
    const clockDots = () => page.evaluate(([r, c, n]) => Array.from(document.getElementById('screen')
      .getContext('2d').getImageData(c * 8, r * 16, n * 8, 16).data).join(), cells[0]);
    const before = await clockDots();
    await new Promise((r) => setTimeout(r, 1200));
    assert.notEqual(await clockDots(), before);
    await page.close();
  });

  it('keys pressed on the page, and a key script', async () => {
    const cases = [
      { keys: ['ArrowLeft', 'ArrowLeft'], script: 'LEFT LEFT' },
      { keys: ['ArrowUp', 'End'], script: 'UP HELP' },
      { keys: ['Enter', 'q', 'ArrowLeft'], script: 'RETURN ESC LEFT' },  // q closes the browser
      { query: 'keys=RETURN', script: 'RETURN' },
      { query: 'keys=SHIFT%2BRIGHT%20DOWN', script: 'SHIFT+RIGHT DOWN' },
      { keys: ['Enter', 'PageDown', 'PageDown'], script: 'RETURN ROLLUP ROLLUP' },
      { keys: ['Enter', 'PageDown', 'PageDown', 'PageUp'], script: 'RETURN ROLLUP ROLLUP ROLLDOWN' },
    ];
    for (const [n, c] of cases.entries()) {
      const page = await open(`${query}&${c.query || ''}`);
      if (c.keys) await pressKeys(page, ...c.keys);
      assert.equal(await differingDots(page, headless('first', `keys${n}`, { keys: c.script })), 0, c.script);
      await page.close();
    }
  });

  it('a modifier held around an arrow, and each repeat of a held arrow', async () => {
    const cases = [
      { modifier: 'Shift', key: 'ArrowRight', script: 'SHIFT+RIGHT' },
      { modifier: 'Control', key: 'ArrowLeft', script: 'CTRL+LEFT' },
      { modifier: 'Control', key: 'ArrowRight', script: 'CTRL+RIGHT' },
      { key: 'ArrowRight', repeats: 3, script: 'RIGHT RIGHT RIGHT RIGHT' },
    ];
    for (const [n, c] of cases.entries()) {
      const page = await open(`${query}&${n === 2 ? 'keys=CTRL%2BLEFT' : ''}`);
      if (c.modifier) await page.keyboard.down(c.modifier);
      // A second down of a key held is the browser's auto-repeat (event.repeat).
      for (let i = 0; i <= (c.repeats || 0); ++i) await page.keyboard.down(c.key);
      await page.keyboard.up(c.key);
      if (c.modifier) await page.keyboard.up(c.modifier);
      await page.evaluate(() => window.zuvel.idle());
      const script = n === 2 ? `CTRL+LEFT ${c.script}` : c.script;
      assert.equal(await differingDots(page, headless('first', `held${n}`, { keys: script })), 0, script);
      await page.close();
    }
  });

  it('the keys reach ZUVEL from a button, and back from a field', async () => {
    const expected = headless('first', 'right', { keys: 'RIGHT' });
    const ways = {
      'after a click on a button': async (page) => page.click('#save-png'),
      'after a Tab out of a field': async (page) => { await page.focus('#tax'); await page.keyboard.press('Tab'); },
      'after Escape in a field': async (page) => { await page.focus('#target'); await page.keyboard.press('Escape'); },
    };
    for (const [way, focus] of Object.entries(ways)) {
      const page = await open(query);
      await focus(page);
      await pressKeys(page, 'ArrowRight');
      assert.equal(await differingDots(page, expected), 0, way);
      await page.close();
    }
    // While a field is typed in, its keys are its own.
    const page = await open(query);
    await page.focus('#target');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Home');
    await page.evaluate(() => window.zuvel.idle());
    assert.equal(await differingDots(page, headless('first', 'start')), 0, 'keys in a field');
    assert.equal(await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle), 'solid',
      'the focus is visible');
    await page.close();
  });

  it('a log chosen with input#log, and one dropped on the page', async () => {
    const expected = headless('second', 'start');
    const page = await open(query);
    await (await page.$('#log')).uploadFile(fixture('second', 'QOB.LOG'));
    await page.waitForFunction(() => window.zuvel.starts === 2);
    await page.evaluate(() => window.zuvel.idle());
    assert.equal(await differingDots(page, expected), 0, 'input#log');
    await page.reload();
    await page.evaluate(() => window.zuvel.idle());
    await page.evaluate(async (url) => {
      const file = new File([await (await fetch(url)).blob()], 'calls.log');
      const data = new DataTransfer();
      data.items.add(file);
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true }));
    }, '/fixture/second/QOB.LOG');
    await page.waitForFunction(() => window.zuvel.starts === 2);
    await page.evaluate(() => window.zuvel.idle());
    assert.equal(await differingDots(page, expected), 0, 'drop');
    await page.close();
  });

  it('the fields restart it with /M /B /T, and tail= gives the tail', async () => {
    const expected = headless('first', 'fields', { tail: ['/M20000', '/B3000', '/T5'] });
    let page = await open(`${query}&tail=${encodeURIComponent('/M20000 /B3000 /T5')}`);
    assert.equal(await differingDots(page, expected), 0, 'tail=');
    assert.deepEqual(await page.$$eval('#target, #basic, #tax', (f) => f.map((e) => e.value)), ['20000', '3000', '5']);
    await page.close();
    page = await open(query);
    for (const [id, value] of [['target', '20000'], ['basic', '3000'], ['tax', '5']]) {
      await page.click(`#${id}`);
      await page.keyboard.type(value);
      await page.keyboard.press('Enter');  // the keys go back to ZUVEL, and it restarts
    }
    await page.waitForFunction(() => window.zuvel.starts === 4);
    await page.evaluate(() => window.zuvel.idle());
    assert.equal(await differingDots(page, expected), 0, 'fields');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    await page.close();
    // A target of six digits, the most /M takes.
    page = await open(query);
    await page.click('#target');
    await page.keyboard.type('123456');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.zuvel.starts === 2);
    await page.evaluate(() => window.zuvel.idle());
    assert.equal(await differingDots(page, headless('first', 'target6', { tail: ['/M123456'] })), 0, '/M123456');
    await page.close();
  });

  it('ESC (or Q) ends it; Enter or a click starts it again', async () => {
    const page = await open(query);
    for (const [key, again] of [['Escape', () => page.keyboard.press('Enter')], ['Q', () => page.click('#screen')]]) {
      await pressKeys(page, key);
      assert.match(await consoleText(page), /ended \(status 0\)\. Press Enter or click the screen/);
      const starts = await page.evaluate(() => window.zuvel.starts);
      await pressKeys(page, 'Home');  // another key does not
      assert.equal(await page.evaluate(() => window.zuvel.starts), starts);
      await again();
      await page.waitForFunction((n) => window.zuvel.starts === n + 1, {}, starts);
      await page.evaluate(() => window.zuvel.idle());
      assert.equal(await differingDots(page, headless('first', 'start')), 0);
    }
    await page.close();
  });
});

describe('the page saves', { timeout: 120000 }, () => {
  const query = `log=/fixture/first/QOB.LOG&clock=${clock}`;

  async function download(page, button, name) {
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: fixture('first') });
    await page.click(button);
    for (let i = 0; i < 100 && !fs.existsSync(fixture('first', name)); ++i) await new Promise((r) => setTimeout(r, 50));
    assert.ok(fs.existsSync(fixture('first', name)), `${name} saved`);
    await new Promise((r) => setTimeout(r, 200));  // written whole
  }

  it('the picture as PNG', async () => {
    const page = await open(query);
    await pressKeys(page, 'ArrowRight');
    await download(page, '#save-png', 'zuvel.png');
    headless('first', 'right', { keys: 'RIGHT' });
    fs.copyFileSync(fixture('first', 'right.txt'), fixture('first', 'zuvel.txt'));
    assert.equal(await differingDots(page, '/fixture/first/zuvel.png'), 0);
    await page.close();
  });

  it('the selected year as the CSV of --report=YYYY', async () => {
    const page = await open(query);
    await download(page, '#save-year', 'zuvel-2026.csv');
    const expected = execFileSync(zuvel, ['--report=2026', '--format=csv'], { cwd: fixture('first') });
    assert.equal(fs.readFileSync(fixture('first', 'zuvel-2026.csv'), 'utf8'), expected.toString());
    await page.close();
  });

  it('the month of the selected day as the CSV of --report', async () => {
    const page = await open(query);
    await pressKeys(page, 'ArrowUp', 'ArrowLeft');
    await download(page, '#save-csv', 'zuvel-2026-11.csv');
    const expected = execFileSync(zuvel, ['--report=2026-11-20', '--format=csv'], { cwd: fixture('first') });
    assert.equal(fs.readFileSync(fixture('first', 'zuvel-2026-11.csv'), 'utf8'), expected.toString());
    await page.close();
  });
});

describe('the page and its logs', { timeout: 120000 }, () => {
  it('without a log says what to do, and starts on an invented one', async () => {
    fs.mkdirSync(fixture('invented'));
    execFileSync(path.join(process.env.ZUVEL_BUILD, 'zuvel-sample'),
      ['--end=2026-12-21', '--years=1', `--out=${fixture('invented', 'QOB.LOG')}`]);
    const page = await open(`clock=${clock}`);
    assert.match(await consoleText(page), /No log yet: drop an access log .* choose one .* invented log/);
    assert.doesNotMatch(await consoleText(page), /ZUVEL has ended/);
    await page.click('#sample');
    await page.waitForFunction(() => window.zuvel.starts === 2);
    await page.evaluate(() => window.zuvel.idle());
    assert.equal(await differingDots(page, headless('invented', 'start')), 0);
    await page.close();
  });

  it('refuses a file of 2 GiB or more and keeps its log', async () => {
    fs.mkdirSync(fixture('huge'));
    fs.closeSync(fs.openSync(fixture('huge', 'QOB.LOG'), 'w'));
    fs.truncateSync(fixture('huge', 'QOB.LOG'), 2 ** 31);  // sparse: no disk taken
    const page = await open(`log=/fixture/first/QOB.LOG&clock=${clock}`);
    await (await page.$('#log')).uploadFile(fixture('huge', 'QOB.LOG'));
    await page.waitForFunction(() => /2 GiB or more/.test(document.getElementById('console').textContent));
    assert.equal(await page.evaluate(() => window.zuvel.starts), 1);
    assert.equal(await differingDots(page, headless('first', 'start')), 0);
    await page.close();
  });

  it('says so when the chosen file has changed since it was chosen', async () => {
    fs.mkdirSync(fixture('changing'));
    fs.copyFileSync(fixture('first', 'QOB.LOG'), fixture('changing', 'QOB.LOG'));
    const page = await open(`clock=${clock}`);
    await (await page.$('#log')).uploadFile(fixture('changing', 'QOB.LOG'));
    await page.waitForFunction(() => window.zuvel.starts === 2);
    await page.evaluate(() => window.zuvel.idle());
    fs.appendFileSync(fixture('changing', 'QOB.LOG'), '26/12/21     23:00:00 00:01:00       10   MORE[1]\r\n');
    await pressKeys(page, 'ArrowUp');  // the month before is read from the file again
    assert.match(await consoleText(page), /can no longer be read: its file has changed .* Choose it again/);
    await page.close();
  });
});

describe('the page itself', { timeout: 120000 }, () => {
  it('says why it cannot start', async () => {
    const cases = [
      { query: `clock=${clock}`, says: /QOB\.LOGファイルが見つかりません/ },
      // The page's codec both ways: lead bytes 81h, 87h (NEC row 13), E0h and FAh (IBM rows).
      { query: `clock=${clock}&tail=${encodeURIComponent('C:\\漾ⅰ～①.LOG')}`, says: /^C:\\漾ⅰ～①\.LOGファイルが見つかりません/ },
      { query: `log=http://192.0.2.1/QOB.LOG&clock=${clock}`, says: /must name a file of this site/ },
      { query: 'log=/fixture/first/QOB.LOG&clock=2026-13-01T00:00:00', says: /zuvel: --clock/ },
      { query: `log=/fixture/first/QOB.LOG&clock=${clock}&keys=JUMP`, says: /JUMP/ },
    ];
    for (const c of cases) {
      const page = await open(c.query);
      assert.match(await consoleText(page), c.says, c.query);
      await page.close();
    }
  });

  it('keeps arrows and Page keys from scrolling, and scales by whole factors', async () => {
    const page = await open(`log=/fixture/first/QOB.LOG&clock=${clock}`, { width: 700, height: 300 });
    await pressKeys(page, 'ArrowDown', 'PageDown', 'End');
    assert.equal(await page.evaluate(() => window.scrollY), 0);
    assert.equal(await page.$eval('#screen', (c) => c.getBoundingClientRect().width), 640);
    await page.setViewport({ width: 1400, height: 1000 });  // the page fits it on resize
    await page.waitForFunction(() => document.getElementById('screen').getBoundingClientRect().width !== 640,
      { timeout: 5000 }).catch(() => {});
    assert.equal(await page.$eval('#screen', (c) => c.getBoundingClientRect().width), 1280);
    assert.equal(await page.$eval('#screen', (c) => getComputedStyle(c).imageRendering), 'pixelated');
    await page.close();
  });

  it('made no request beyond 127.0.0.1', () => {
    const away = requests.filter((u) => !/^(blob:|data:)/.test(u) && new URL(u).hostname !== '127.0.0.1');
    assert.deepEqual(away, []);
    assert.ok(requests.length > 0);
  });
});
