#!/usr/bin/env node
// The page's figures against a bare GLFW+WebGL2 page that only clears
// (bench/web/BarePage.c, built here with emcc), in the same headless
// chromium (SwiftShader), both at 800x600:
//
//   taskset -c 10,11 node bench/web_page.js [--pairs P] [SITE_DIR]
//
// - size: the bytes of every file of the site (build-web/site/ by default);
// - first frame: from navigation start to the end of the page's first frame
//   (the next animation frame, after a getError round trip to the GPU
//   process), each load in a fresh browser context, in P alternating pairs
//   (the order flips each pair);
// - steady frame: the median interval between animation frames 60 to 300 of
//   a load, at the display rate (the same loads) and with vsync and the
//   frame-rate limit off (a browser of its own, P more pairs): the second
//   is the frame's own cost.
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

// Marks the end of the page's first frame: at the start of the next
// animation frame, once the GPU process has answered a getError (which it
// does after the first frame's commands), then keeps a frame clock going.
function hook() {
  const request = window.requestAnimationFrame.bind(window);
  let first = true;
  window.__frameTimes = [];
  window.requestAnimationFrame = (callback) => request((time) => {
    if (first) {
      first = false;
      request(() => {
        const gl = document.getElementById('canvas').getContext('webgl2');
        if (gl) gl.getError();
        window.__firstFrame = performance.now();
        const tick = () => {
          window.__frameTimes.push(performance.now());
          if (window.__frameTimes.length <= 300) request(tick);
        };
        request(tick);
      });
    }
    callback(time);
  });
}

async function load(browser, url, wantFrames) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1400, height: 800, deviceScaleFactor: 1 });
  await page.evaluateOnNewDocument(hook);
  await page.goto(url);
  await page.waitForFunction((n) => window.__firstFrame !== undefined && window.__frameTimes.length >= n,
    { timeout: 120000, polling: 50 }, wantFrames);
  const result = await page.evaluate(() => ({ first: window.__firstFrame, times: window.__frameTimes }));
  await context.close();
  return result;
}

async function alternate(browser, urls, measure, wantFrames) {
  const figures = { lumivex: [], bare: [], ratio: [] };
  // One load of each first, not counted: the browser's own first start.
  for (const name of ['lumivex', 'bare']) await load(browser, urls[name], wantFrames);
  for (let i = 0; i < pairs; ++i) {
    const order = i % 2 ? ['bare', 'lumivex'] : ['lumivex', 'bare'];
    const pair = {};
    for (const name of order) pair[name] = measure(await load(browser, urls[name], wantFrames));
    figures.lumivex.push(pair.lumivex);
    figures.bare.push(pair.bare);
    if (typeof pair.lumivex === 'number') figures.ratio.push(pair.lumivex / pair.bare);
  }
  return figures;
}
function report(name, unit, figures) {
  const show = (v) => v.toFixed(2);
  console.log(`${name}: Lumivex ${show(median(figures.lumivex))} ${unit}, bare ${show(median(figures.bare))} ${unit}, ` +
    `median ratio ${median(figures.ratio).toFixed(2)}x (pairs: ${figures.ratio.map((r) => r.toFixed(2)).join(' ')})`);
}

(async () => {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'lumivex-bench-'));
  const bareDir = path.join(scratch, 'bare');
  buildBarePage(bareDir);
  console.log(`site: ${siteBytes(site)} bytes in ${site}; CPUs allowed: ${os.availableParallelism ? os.availableParallelism() : '?'}`);
  const lumivexServer = await serve(site);
  const bareServer = await serve(bareDir);
  const urls = { lumivex: lumivexServer.url + 'index.html?size=800x600', bare: bareServer.url + 'index.html' };
  const steady = (r) => median(r.times.slice(60, 301).map((t, i, all) => (i ? t - all[i - 1] : NaN)).slice(1));
  if (ladder) {
    const servers = [lumivexServer, bareServer];
    try {
      buildBarePage(path.join(scratch, 'bare-draw'), ['-DBARE_DRAW']);
      buildBareInSitePage(path.join(scratch, 'bare-in-page'));
      const drawServer = await serve(path.join(scratch, 'bare-draw'));
      const inPageServer = await serve(path.join(scratch, 'bare-in-page'));
      servers.push(drawServer, inPageServer);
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
      for (const server of servers) await server.close();
      fs.rmSync(scratch, { recursive: true, force: true });
    }
    return;
  }
  try {
    let browser = await launchBrowser(path.join(scratch, 'profile-first'));
    const loads = await alternate(browser, urls, (r) => r, 301);
    const pick = (measure) => {
      const figures = { lumivex: loads.lumivex.map(measure), bare: loads.bare.map(measure) };
      figures.ratio = figures.lumivex.map((v, i) => v / figures.bare[i]);
      return figures;
    };
    report('first frame', 'ms', pick((r) => r.first));
    report('steady frame at the display rate', 'ms', pick(steady));
    await browser.close();
    browser = await launchBrowser(path.join(scratch, 'profile-steady'),
      ['--disable-gpu-vsync', '--disable-frame-rate-limit']);
    report('steady frame unthrottled', 'ms', await alternate(browser, urls, steady, 301));
    await browser.close();
  } finally {
    await lumivexServer.close();
    await bareServer.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
