// The installed package in Chromium: imported as an ES module by a page and
// by a module worker, each loading lunisol.wasm from beside the module over
// http, answering as the package does under node. Run by
// package_tests.cmake in the scratch project; NODE_PATH finds
// playwright-core.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { load } from 'lunisol';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');
const folder = path.dirname(require.resolve('lunisol/package.json'));
const TYPES = { '.mjs': 'text/javascript', '.js': 'text/javascript', '.wasm': 'application/wasm', '.html': 'text/html' };

// What both the page and the worker compute: the same calls as below.
const PROBE = `
  const calendar = await load();
  let error = null;
  try { calendar.dateAt(Date.UTC(2027, 0, 7), 13.4); } catch (e) { error = [e.name, e.code, e.reason]; }
  return {
    text: calendar.dateAt(1700000000, 13.4).text,
    events: calendar.dayEvents(1700000000, 13.4, 52.5, { riseSet: 'precise' }),
    moon: calendar.skyPosition(1700000000, 13.4, 52.5, 'moon'),
    error,
  };`;
const files = {
  '/probe.mjs': `import { load } from './lunisol/lunisol.mjs';\nexport async function probe() {${PROBE}\n}\n`,
  '/worker.mjs': "import { probe } from './probe.mjs';\nprobe().then((answer) => postMessage(answer), (e) => postMessage(String(e)));\n",
  '/index.html': '<!DOCTYPE html><title>probe</title><script type="module">import { probe } from "./probe.mjs"; ' +
    'window.page = probe(); window.worker = new Promise((resolve) => { ' +
    'new Worker("./worker.mjs", { type: "module" }).onmessage = (m) => resolve(m.data); });</script>',
};

let server;
let browser;
let base;

before(async () => {
  server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    let body = files[url.pathname];
    if (body === undefined && url.pathname.startsWith('/lunisol/')) {
      try {
        body = readFileSync(path.join(folder, path.basename(url.pathname)));
      } catch {
        body = undefined;
      }
    }
    if (body === undefined) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(url.pathname)] || 'application/octet-stream' });
    response.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  base = `http://127.0.0.1:${server.address().port}`;
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update'];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await chromium.launch({ executablePath, args, headless: true });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

test('a page and a module worker import the package and answer as node does', async () => {
  const probe = new Function('load', `return (async () => {${PROBE}})();`);
  const expected = await probe(load);
  assert.equal(expected.error[1], 'instant_after_range');
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(`${base}/index.html`);
  assert.deepEqual(await page.evaluate(() => window.page), expected);
  assert.deepEqual(await page.evaluate(() => window.worker), expected);
  assert.deepEqual(problems, []);
  await page.close();
});
