// The web page's figures in Debian's chromium (headless, puppeteer-core from `make deps`):
// page load to the first screen on the canvas (goal 1 s), the page's bytes as served and
// gzipped (goal 4 MB), and key to canvas (goal 30 ms): from the browser's input event (the
// key-down's event.timeStamp, when the browser took the key in) to the canvas holding the new
// screen, and to the next frame the browser paints after it; what the page costs while it
// waits for keys, and the tab's memory then; with two more logs (a small and a big one), a
// log chosen with the file button, each: the time from choosing it to the first screen and
// what the tab's renderer processes take more (goal for 200 MB against 1 MB: 2 times the
// time, 64 MB more), the big one being read where it lies, never copied whole.
//   node bench/web_page.mjs build-web sample/QOB.LOG [build/web-test [SMALL.LOG BIG.LOG]]
// Every figure is a median (with the largest) of repeated runs on this machine's loopback.
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';
import zlib from 'node:zlib';

const [web, log, modules = 'build/web-test', smallLog, bigLog] = process.argv.slice(2);
if (!web || !log) {
  console.error('usage: node bench/web_page.mjs WEB_FOLDER LOG [PUPPETEER_FOLDER]');
  process.exit(2);
}
const puppeteer = createRequire(path.resolve(modules, 'x.js'))('puppeteer-core');
const loads = 9, presses = 30;

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };
const served = new Map();  // path -> bytes sent
const server = http.createServer((req, res) => {
  const name = new URL(req.url, 'http://127.0.0.1').pathname;
  const file = name === '/QOB.LOG' ? path.resolve(log) : path.join(web, name);
  if (!fs.existsSync(file) || !fs.statSync(file).isFile()) return res.writeHead(404).end();
  const bytes = fs.readFileSync(file);
  if (name !== '/QOB.LOG') served.set(name, bytes);
  res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
  res.end(bytes);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const url = `http://127.0.0.1:${server.address().port}/index.html?log=/QOB.LOG`;
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--headless=new', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'] });

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const show = (what, xs, unit) =>
  console.log(`${what}: median ${median(xs).toFixed(1)} ${unit}, largest ${Math.max(...xs).toFixed(1)} ${unit} (${xs.length} runs)`);

// Load: a fresh context each time, so nothing comes from the browser's cache.
const firstScreen = [];
for (let i = 0; i < loads; ++i) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.evaluate(() => window.zuvel.idle());
  firstScreen.push(await page.evaluate(() => window.zuvel.shown.first));
  await context.close();
}
show('page load to first screen', firstScreen, 'ms');

let raw = 0, gzipped = 0;
for (const [name, bytes] of served) {
  raw += bytes.length;
  gzipped += zlib.gzipSync(bytes, { level: 9 }).length;
  console.log(`  ${name}: ${bytes.length} bytes, ${zlib.gzipSync(bytes, { level: 9 }).length} gzipped`);
}
console.log(`page's bytes: ${raw} as served, ${gzipped} gzipped`);

// Keys: Left and Right by turns, each onto a day of the sample with calls, at uneven gaps.
const page = await browser.newPage();
const blank = renderers();
await page.goto(url);
await page.evaluate(() => window.zuvel.idle());
await page.evaluate(() => {
  window.keyAt = 0;
  document.addEventListener('keydown', (event) => { window.keyAt = event.timeStamp; }, true);
});
const toCanvas = [], toFrame = [];
for (let i = 0; i < presses; ++i) {
  await new Promise((r) => setTimeout(r, 60 + (i * 37) % 90));
  const before = await page.evaluate(() => window.zuvel.shown.count);
  await page.keyboard.press(i % 2 ? 'ArrowRight' : 'ArrowLeft');
  const [canvas, frame] = await page.evaluate((before) => new Promise((resolve) => {
    const look = () => {
      if (window.zuvel.shown.count === before) return requestAnimationFrame(look);
      const shownAt = window.zuvel.shown.last;
      requestAnimationFrame((t) => resolve([shownAt - window.keyAt, t - window.keyAt]));
    };
    look();
  }), before);
  toCanvas.push(canvas);
  toFrame.push(frame);
}
show('key to canvas', toCanvas, 'ms');
show('key to the next painted frame', toFrame, 'ms');

// Idle: the main thread's busy time over 10 s of waiting for keys (the clock ticking).
const busy = async () => (await page.metrics()).TaskDuration;
await page.evaluate(() => window.zuvel.idle());
const busyBefore = await busy();
await new Promise((r) => setTimeout(r, 10000));
console.log(`idle: ${((await busy() - busyBefore) / 10 * 100).toFixed(2)} % of the page's thread over 10 s`);

// The tab's memory after the keys and the wait, the only tab open beside the browser's first
// blank one: this browser's renderer processes, resident and proportional (shared pages
// divided among their processes), what they grew by since the tab was blank, and the page's
// JavaScript heap (the module's memory lies outside it).
const shown = renderers(), heap = (await page.metrics()).JSHeapUsedSize / 1048576;
console.log(`the tab's memory: renderers ${sum(shown, 'rss').toFixed(1)} MB resident ` +
  `(${(sum(shown, 'rss') - sum(blank, 'rss')).toFixed(1)} MB more than blank), ` +
  `${sum(shown, 'pss').toFixed(1)} MB proportional ` +
  `(${(sum(shown, 'pss') - sum(blank, 'pss')).toFixed(1)} MB more); ` +
  `JavaScript heap ${heap.toFixed(1)} MB used`);
await page.close();

// A chosen log: from the file's change event to the first screen on it, and the renderer
// processes' resident memory then against before (each in a fresh context of its own).
// MB of a field of renderers().
function sum(found, field) {
  return [...found.values()].reduce((kb, r) => kb + r[field], 0) / 1024;
}
// This browser's renderer processes (those below its own process: other browsers may run on
// the machine): pid -> resident and proportional KB.
function parentOf(pid) {
  return fs.readFileSync(`/proc/${pid}/stat`, 'latin1').replace(/^.*\) /s, '').split(' ')[1];
}
function ours(pid) {
  const root = String(browser.process().pid);
  for (let p = pid; p !== '0' && p !== '1'; p = parentOf(p)) if (p === root) return true;
  return false;
}
function renderers() {
  const found = new Map();
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      if (!fs.readFileSync(`/proc/${pid}/cmdline`, 'latin1').includes('--type=renderer')) continue;
      if (!ours(pid)) continue;
      const rollup = fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'latin1');
      const kb = (field) => Number(new RegExp(`^${field}:\\s+(\\d+)`, 'm').exec(rollup)[1]);
      found.set(pid, { rss: kb('Rss'), pss: kb('Pss') });
    } catch { /* gone */ }
  }
  return found;
}
async function chosen(file) {
  const times = [], grown = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.createBrowserContext();
    const tab = await context.newPage();
    await tab.goto(url.replace('log=/QOB.LOG', ''));
    await tab.evaluate(() => window.zuvel.idle());
    const before = sum(renderers(), 'rss');
    await tab.evaluate(() => {
      window.chosenAt = 0;
      document.getElementById('log').addEventListener('change', () => { window.chosenAt = performance.now(); }, true);
    });
    await (await tab.$('#log')).uploadFile(path.resolve(file));
    await tab.waitForFunction(() => window.zuvel.starts === 2);
    await tab.evaluate(() => window.zuvel.idle());
    times.push(await tab.evaluate(() => window.zuvel.shown.ready - window.chosenAt));
    grown.push(sum(renderers(), 'rss') - before);
    await context.close();
  }
  return { times, grown };
}
if (smallLog && bigLog) {
  const small = await chosen(smallLog), big = await chosen(bigLog);
  const mb = (f) => (fs.statSync(f).size / 1e6).toFixed(0);
  show(`chosen log of ${mb(smallLog)} MB to first screen`, small.times, 'ms');
  show(`chosen log of ${mb(bigLog)} MB to first screen`, big.times, 'ms');
  show(`renderers grow with the ${mb(smallLog)} MB log by`, small.grown, 'MB');
  show(`renderers grow with the ${mb(bigLog)} MB log by`, big.grown, 'MB');
  console.log(`big against small: ${(median(big.times) / median(small.times)).toFixed(2)} x the time ` +
    `(goal 2), ${(median(big.grown) - median(small.grown)).toFixed(1)} MB more (goal 64)`);
}
await browser.close();
server.close();
