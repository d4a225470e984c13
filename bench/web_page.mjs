// The web page's figures in Debian's chromium (headless, puppeteer-core from `make deps`):
// page load to the first screen on the canvas (goal 1 s), the page's bytes as served and
// gzipped (goal 4 MB), and key to canvas (goal 30 ms): from the key-down event to the
// canvas holding the new screen, and to the next frame the browser paints after it; and
// what the page costs while it waits for keys.
//   node bench/web_page.mjs build-web sample/QOB.LOG [build/web-test]
// Every figure is a median (with the largest) of repeated runs on this machine's loopback.
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';
import zlib from 'node:zlib';

const [web, log, modules = 'build/web-test'] = process.argv.slice(2);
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
await page.goto(url);
await page.evaluate(() => window.zuvel.idle());
await page.evaluate(() => {
  window.keyAt = 0;
  document.addEventListener('keydown', () => { window.keyAt = performance.now(); }, true);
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
await browser.close();
server.close();
