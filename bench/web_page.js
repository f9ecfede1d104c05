#!/usr/bin/env node
// The page's figures against a bare GLFW+WebGL2 page that only clears
// (bench/web/BarePage.c) and, for the steady frame, two floor pages that
// draw what a minimal 3-D scene draws (BarePage.c built with FLOOR_COLUMNS
// and FLOOR_ROWS: one full-canvas triangle pair, and a grid of 288 triangles
// in one mesh, about the start state's 292), all built here with emcc, in the
// same headless chromium (SwiftShader), all at 800x600:
//
//   taskset -c 10,11 node bench/web_page.js [--pairs P] [SITE_DIR]
//
// - size: the bytes of every file of the site (build-web/site/ by default);
// - first frame: from navigation start to the end of the page's first frame
//   (the next animation frame, after a getError round trip to the GPU
//   process), each load in a fresh browser context, in P alternating pairs
//   (the order flips each pair);
// - steady frame at the display rate (the same loads): the median interval
//   between animation frames 60 to 300, the frames a second over them, and
//   the main thread's time in the page's frame callbacks (a mean);
// - steady frame unthrottled, with vsync and the frame-rate limit off (a
//   browser of its own, P more rounds of the four pages, the order rotating):
//   the frame's cost, from the start of frame 60 to the end of frame 600
//   with a getError round trip after it, so that the GPU process's work that
//   the main thread has run ahead of is in, per frame; and the median
//   interval, which leaves that work out.
// Each measure starts with one uncounted load of each page.
// Medians of each and the median of the pairs' ratios. Run it under taskset:
// chromium's processes inherit the pinning.
//
// With --ladder it times only the first frame, of four pages in P rounds
// (the order turns each round), each against the bare page of its round:
// the bare page; a bare page that also compiles one trivial program and
// draws a triangle with it (BarePage.c built with -DBARE_DRAW); the bare page's
// program inside Lumivex's own page (the site's index.html, page.js and
// page.css, and the shipped shader file as its package, so the editor fills
// as it does for Lumivex); and Lumivex. The steps show what of the first
// frame is the page and what is the program.
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const root = path.dirname(__dirname);
const { serve, launchBrowser } = require(path.join(root, 'tests/web/support.js'));

const argv = process.argv.slice(2);
let pairs = 9;
const at = argv.indexOf('--pairs');
if (at >= 0) pairs = Number(argv.splice(at, 2)[1]);
const ladderAt = argv.indexOf('--ladder');
const ladder = ladderAt >= 0;
if (ladder) argv.splice(ladderAt, 1);
const site = path.resolve(argv[0] || path.join(root, 'build-web/site'));

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}
function siteBytes(dir) {
  let total = 0;
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const file = path.join(dir, entry.name);
    total += entry.isDirectory() ? siteBytes(file) : fs.statSync(file).size;
  }
  return total;
}

// The bare page, built with the flags of Lumivex's own link that bear on a
// page's start (optimisation, WebGL2, GLFW).
function emcc(output, extra = []) {
  execFileSync('emcc', ['-O2', '-sUSE_GLFW=3', '-sMIN_WEBGL_VERSION=2', '-sMAX_WEBGL_VERSION=2', ...extra,
    path.join(__dirname, 'web/BarePage.c'), '-o', output],
  { stdio: 'inherit', env: { NODE_PATH: '/usr/share/nodejs', ...process.env } });
}
function buildBarePage(dir, extra = []) {
  fs.mkdirSync(dir, { recursive: true });
  emcc(path.join(dir, 'bare.js'), extra);
  fs.copyFileSync(path.join(__dirname, 'web/index.html'), path.join(dir, 'index.html'));
}
// The bare page's program as lumivex.js in a copy of the site's page.
function buildBareInSitePage(dir) {
  fs.mkdirSync(dir, { recursive: true });
  emcc(path.join(dir, 'lumivex.js'), ['-sFORCE_FILESYSTEM=1',
    `--preload-file=${path.join(root, 'data/Lumivex.glsl')}@/Lumivex.glsl`]);
  for (const file of ['index.html', 'page.js', 'page.css']) {
    fs.copyFileSync(path.join(site, file), path.join(dir, file));
  }
}
// The floors' grids, as columns and rows of cells of two triangles: one
// cell; and 12 x 12 cells, 288 triangles, about as many as the start state's
// six meshes (292), in cells of near the same width and height (thin ones
// cost SwiftShader more).
const floors = { 'floor pair': [1, 1], 'floor mesh': [12, 12] };

// Marks the end of the page's first frame: at the start of the next
// animation frame, once the GPU process has answered a getError (which it
// does after the first frame's commands), then keeps a frame clock going
// until frame `last`, after which another getError waits for the GPU
// process's work so far. Times the page's own frame callbacks.
function hook(last) {
  const request = window.requestAnimationFrame.bind(window);
  let first = true;
  window.__frameTimes = [];
  window.__callbackTimes = [];
  window.requestAnimationFrame = (callback) => request((time) => {
    if (first) {
      first = false;
      request(() => {
        const gl = document.getElementById('canvas').getContext('webgl2');
        if (gl) gl.getError();
        window.__firstFrame = performance.now();
        const tick = () => {
          window.__frameTimes.push(performance.now());
          if (window.__frameTimes.length <= last) {
            request(tick);
          } else if (gl) {
            gl.getError();
            window.__doneAt = performance.now();
          }
        };
        request(tick);
      });
    }
    const start = performance.now();
    callback(time);
    if (window.__frameTimes.length <= last) window.__callbackTimes.push(performance.now() - start);
  });
}

async function load(browser, url, last) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1400, height: 800, deviceScaleFactor: 1 });
  await page.evaluateOnNewDocument(hook, last);
  await page.goto(url);
  await page.waitForFunction(() => window.__doneAt !== undefined, { timeout: 120000, polling: 50 });
  const result = await page.evaluate(() => ({ first: window.__firstFrame, times: window.__frameTimes,
    doneAt: window.__doneAt, callbacks: window.__callbackTimes }));
  await context.close();
  return result;
}

// Loads of `names` in `rounds` rounds (after one uncounted load of each),
// the order rotating from round to round; figures[name][round] = measure(load).
async function alternate(browser, urls, names, measure, last, rounds) {
  for (const name of names) await load(browser, urls[name], last);
  const figures = Object.fromEntries(names.map((name) => [name, []]));
  for (let i = 0; i < rounds; ++i) {
    const order = names.map((_, k) => names[(k + i) % names.length]);
    if (names.length === 2 && i % 2) order.reverse();
    for (const name of order) figures[name][i] = measure(await load(browser, urls[name], last));
  }
  return figures;
}
// Each page's median, then the median ratio of the pairs `a / b` named in
// `ratios` (each pair of loads of one round).
function report(what, unit, figures, ratios = [['lumivex', 'bare']]) {
  const show = (v) => v.toFixed(2);
  const parts = Object.entries(figures).map(([name, values]) => `${name} ${show(median(values))} ${unit}`);
  console.log(`${what}: ${parts.join(', ')}`);
  for (const [a, b] of ratios) {
    const each = figures[a].map((v, i) => v / figures[b][i]);
    console.log(`  ${a} / ${b}: median ratio ${median(each).toFixed(2)}x (pairs: ${each.map(show).join(' ')})`);
  }
}

(async () => {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'lumivex-bench-'));
  const servers = { lumivex: await serve(site) };
  buildBarePage(path.join(scratch, 'bare'));
  servers.bare = await serve(path.join(scratch, 'bare'));
  if (!ladder) {
    for (const [name, [columns, rows]] of Object.entries(floors)) {
      const dir = path.join(scratch, name.replace(' ', '-'));
      buildBarePage(dir, [`-DFLOOR_COLUMNS=${columns}`, `-DFLOOR_ROWS=${rows}`]);
      servers[name] = await serve(dir);
    }
  }
  console.log(`site: ${siteBytes(site)} bytes in ${site}; CPUs allowed: ${os.availableParallelism ? os.availableParallelism() : '?'}`);
  const urls = Object.fromEntries(Object.entries(servers).map(([name, server]) => [name, server.url + 'index.html']));
  urls.lumivex += '?size=800x600';
  if (ladder) {
    try {
      buildBarePage(path.join(scratch, 'bare-draw'), ['-DBARE_DRAW']);
      buildBareInSitePage(path.join(scratch, 'bare-in-page'));
      const drawServer = await serve(path.join(scratch, 'bare-draw'));
      const inPageServer = await serve(path.join(scratch, 'bare-in-page'));
      Object.assign(servers, { draw: drawServer, inPage: inPageServer });
      const pages = [['bare page', urls.bare], ['bare page drawing one program', drawServer.url + 'index.html'],
        ["bare program in Lumivex's page", inPageServer.url + 'index.html?size=800x600'], ['Lumivex', urls.lumivex]];
      const browser = await launchBrowser(path.join(scratch, 'profile-ladder'));
      for (const [, url] of pages) await load(browser, url, 0);
      const times = pages.map(() => []);
      const ratios = pages.map(() => []);
      for (let i = 0; i < pairs; ++i) {
        const round = [];
        for (let k = 0; k < pages.length; ++k) {
          const which = (k + i) % pages.length;
          round[which] = (await load(browser, pages[which][1], 0)).first;
        }
        round.forEach((t, k) => { times[k].push(t); ratios[k].push(t / round[0]); });
      }
      pages.forEach(([name], k) => console.log(`first frame, ${name}: ${median(times[k]).toFixed(0)} ms, ` +
        `median ratio to the bare page ${median(ratios[k]).toFixed(2)}x (rounds: ${ratios[k].map((r) => r.toFixed(2)).join(' ')})`));
      await browser.close();
    } finally {
      for (const server of Object.values(servers)) await server.close();
      fs.rmSync(scratch, { recursive: true, force: true });
    }
    return;
  }
  // Frames 60 to `last`: their median interval, their frames a second and
  // their cost with the GPU process's work in (closed by the round trip).
  const intervals = (r) => r.times.slice(60).map((t, i, all) => (i ? t - all[i - 1] : NaN)).slice(1);
  const medianInterval = (r) => median(intervals(r));
  const perSecond = (r) => 1000 * (r.times.length - 61) / (r.times[r.times.length - 1] - r.times[60]);
  const cost = (r) => (r.doneAt - r.times[60]) / (r.times.length - 61);
  // A mean: the page's clock counts in steps of 0.1 ms.
  const mainThread = (r) => r.callbacks.slice(60).reduce((a, b) => a + b, 0) / (r.callbacks.length - 60);
  const pick = (loads, measure) => Object.fromEntries(Object.entries(loads).map(([name, all]) => [name, all.map(measure)]));
  try {
    let browser = await launchBrowser(path.join(scratch, 'profile-first'));
    const loads = await alternate(browser, urls, ['lumivex', 'bare'], (r) => r, 300, pairs);
    report('first frame', 'ms', pick(loads, (r) => r.first));
    report('steady frame at the display rate, median interval', 'ms', pick(loads, medianInterval));
    report('steady frames a second at the display rate', '/s', pick(loads, perSecond));
    report('main thread per frame at the display rate', 'ms', pick(loads, mainThread));
    await browser.close();
    browser = await launchBrowser(path.join(scratch, 'profile-steady'),
      ['--disable-gpu-vsync', '--disable-frame-rate-limit']);
    const names = ['lumivex', 'bare', ...Object.keys(floors)];
    const unthrottled = await alternate(browser, urls, names, (r) => r, 600, pairs);
    const ratios = [...names.slice(1).map((name) => ['lumivex', name]),
      ...Object.keys(floors).map((name) => [name, 'bare'])];
    report('steady frame unthrottled, cost', 'ms', pick(unthrottled, cost), ratios);
    report('steady frame unthrottled, median interval', 'ms', pick(unthrottled, medianInterval), ratios);
    report('main thread per frame unthrottled', 'ms', pick(unthrottled, mainThread), []);
    await browser.close();
  } finally {
    for (const server of Object.values(servers)) await server.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
