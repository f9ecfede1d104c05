'use strict';
// What the browser tests share: a static server for the built site, one
// headless chromium, the desktop program's screenshots, and the measure by
// which two pictures are "the same".
const { execFile } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { PNG } = require('pngjs');
const puppeteer = require('puppeteer-core');

const site = process.env.LUMIVEX_SITE;
const desktop = process.env.LUMIVEX_DESKTOP;
const dataDir = process.env.LUMIVEX_DATA;
const chromium = process.env.LUMIVEX_CHROMIUM || '/usr/bin/chromium';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.glsl': 'text/plain' };

// Serves `root` on a free port of 127.0.0.1; resolves to { url, close }.
function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store' });
      response.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => server.close(done)),
  })));
}

// The flags that make headless chromium draw WebGL2 on the CPU, with nothing
// fetched from the network and a fresh profile.
function launchBrowser(userDataDir, extraArgs = []) {
  const args = [...extraArgs, '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-gpu-sandbox', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--disable-quic'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromium, headless: true, userDataDir, args,
    defaultViewport: { width: 1400, height: 800, deviceScaleFactor: 1 } });
}

function run(file, args, options) {
  return new Promise((resolve) => {
    execFile(file, args, { timeout: 60000, ...options }, (error, stdout, stderr) =>
      resolve({ status: error ? (typeof error.code === 'number' ? error.code : -1) : 0, stdout, stderr }));
  });
}

// The desktop program's picture of the state that `args` set, drawn by its
// --screenshot, in data/ where its shader file is.
let shotCount = 0;
const shotDir = fs.mkdtempSync(path.join(os.tmpdir(), 'lumivex-desktop-'));
async function desktopPicture(args) {
  const file = path.join(shotDir, `shot-${++shotCount}.png`);
  const result = await run(desktop, [...args, '--screenshot', file], { cwd: dataDir });
  if (result.status !== 0) {
    throw new Error(`lumivex ${args.join(' ')} --screenshot: status ${result.status}\n${result.stderr}`);
  }
  return decodePng(fs.readFileSync(file));
}

function decodePng(bytes) {
  const png = PNG.sync.read(bytes);
  return { width: png.width, height: png.height, rgba: png.data };
}

// Whether each 4x4-pixel cell's mean differs by more than 48/255 in a
// channel: lines rasterised a pixel apart stay within a cell's mean, while a
// missing or misplaced object moves whole cells.
const cell = 4;
function cellsDiffering(a, b) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`pictures of ${a.width}x${a.height} and ${b.width}x${b.height}`);
  }
  const across = Math.floor(a.width / cell);
  const down = Math.floor(a.height / cell);
  const differing = new Uint8Array(across * down);
  for (let cy = 0; cy < down; ++cy) {
    for (let cx = 0; cx < across; ++cx) {
      const sum = [0, 0, 0];
      for (let y = cy * cell; y < (cy + 1) * cell; ++y) {
        for (let x = cx * cell; x < (cx + 1) * cell; ++x) {
          const at = (y * a.width + x) * 4;
          for (let c = 0; c < 3; ++c) sum[c] += a.rgba[at + c] - b.rgba[at + c];
        }
      }
      differing[cy * across + cx] = sum.some((s) => Math.abs(s) > 48 * cell * cell) ? 1 : 0;
    }
  }
  return differing;
}
// The share of the cells that differ.
function differingCells(a, b) {
  const differing = cellsDiffering(a, b);
  return differing.reduce((n, d) => n + d, 0) / differing.length;
}
// The same measure over only the cells where `expected` differs from
// `before`: whether `actual` made the change that `expected` shows. A state
// that changes few cells (vertex numbers, back edges) is lost in the whole
// picture's 5 %, not here.
function differingChangedCells(actual, expected, before) {
  const changed = cellsDiffering(expected, before);
  const differing = cellsDiffering(actual, expected);
  let count = 0;
  let wrong = 0;
  changed.forEach((c, i) => {
    count += c;
    wrong += c & differing[i];
  });
  return { changed: count, share: count ? wrong / count : 0 };
}
const sameLimit = 0.05;

module.exports = { site, desktop, dataDir, serve, launchBrowser, run, desktopPicture, decodePng,
  differingCells, differingChangedCells, sameLimit };
