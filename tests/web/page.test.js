'use strict';
// Lumivex's page in headless chromium, against the desktop program: the
// same command line (as the URL's query) must give the same console text
// and, within the rasterisers' differences, the same picture.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const { site, desktop, dataDir, serve, launchBrowser, run, desktopPicture, decodePng,
  differingCells, differingChangedCells, sameLimit } = require('./support.js');

let server;
let browser;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'lumivex-page-'));

before(async () => {
  for (const [name, value] of Object.entries({ LUMIVEX_SITE: site, LUMIVEX_DESKTOP: desktop,
    LUMIVEX_DATA: dataDir })) {
    assert.ok(value, `${name} is not set`);
  }
  server = await serve(site);
  browser = await launchBrowser(path.join(scratch, 'profile'));
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

// A page of its own (its own storage) at index.html?query, once the program
// has printed its start-up text and drawn a few frames.
async function openPage(query, { width = 1400, height = 800, scale = 1 } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: scale });
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  await page.goto(server.url + 'index.html' + (query ? '?' + query : ''));
  await waitForStart(page);
  return page;
}
async function waitForStart(page) {
  await page.waitForFunction(() => document.getElementById('console').textContent.includes('Press ESCAPE to exit.') &&
    !document.getElementById('shader-source').disabled, { timeout: 60000 });
  await frames(page, 4);
}
async function closePage(page) {
  await page.browserContext().close();
}
function frames(page, count) {
  return page.evaluate((n) => new Promise((done) => {
    const step = () => (--n <= 0 ? done() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
}
async function canvasPicture(page) {
  return decodePng(await (await page.$('#canvas')).screenshot({ type: 'png' }));
}
function consoleText(page) {
  return page.$eval('#console', (box) => box.textContent);
}
async function waitForConsole(page, text) {
  await page.waitForFunction((t) => document.getElementById('console').textContent.includes(t),
    { timeout: 30000 }, text);
  await frames(page, 3);
}
function assertSame(actual, expected, what) {
  const share = differingCells(actual, expected);
  console.log(`${what}: ${(share * 100).toFixed(2)} % of the cells differ`);
  assert.ok(share <= sameLimit, `${what}: ${(share * 100).toFixed(1)} % of the cells differ`);
}
function assertDifferent(actual, expected, what) {
  const share = differingCells(actual, expected);
  assert.ok(share > sameLimit, `${what}: only ${(share * 100).toFixed(1)} % of the cells differ`);
}
// Options as the page's query: ["--normals", "2", "--fill"] -> "normals=2&fill".
function query(args) {
  const parts = [];
  for (let i = 0; i < args.length; ++i) {
    const name = args[i].slice(2);
    if (args[i + 1] !== undefined && !args[i + 1].startsWith('--')) parts.push(`${name}=${args[++i]}`);
    else parts.push(name);
  }
  return parts.join('&');
}
// The share of the changed cells that may differ (see differingChangedCells).
const changedLimit = 0.2;
// The animation is paused so that both programs draw the same instant.
const still = ['--size', '800x600', '--paused'];

describe('start-up', () => {
  test('the console pane shows the start-up text as the desktop prints it, after the page\'s own renderer lines', async () => {
    const shot = path.join(scratch, 'startup.png');
    const desktopRun = await run(desktop, ['--screenshot', shot], { cwd: dataDir });
    assert.equal(desktopRun.status, 0, desktopRun.stderr);
    const helpFrom = (text) => text.slice(text.indexOf('------------------------------'));
    const desktopHelp = helpFrom(desktopRun.stdout).trimEnd().split('\n').filter((l) => !l.startsWith('Screenshot saved'));
    const page = await openPage('');
    const text = await consoleText(page);
    assert.match(text, /^Renderer: .+\nOpenGL version supported .*WebGL 2\.0/);
    assert.deepEqual(helpFrom(text).split('\n').slice(0, desktopHelp.length), desktopHelp);
    assert.deepEqual(page.errors, []);
    await closePage(page);
  });

  test('without --size the canvas fills its box at the device pixel ratio', async () => {
    const page = await openPage('paused', { width: 1000, height: 700, scale: 2 });
    await page.waitForFunction(() => {
      const canvas = document.getElementById('canvas');
      const box = document.getElementById('view').getBoundingClientRect();
      return canvas.width === Math.round(box.width * 2) && canvas.height === Math.round(box.height * 2);
    }, { timeout: 10000 });
    await closePage(page);
  });
});

describe('GL errors', () => {
  test('an error raised on the program\'s context reaches the console pane in the desktop\'s words, once', async () => {
    const page = await openPage('size=800x600');
    const count = (text, line) => text.split('\n').filter((l) => l === line).length;
    const lines = ['OpenGL ERROR: GL_INVALID_ENUM.', 'OpenGL ERROR: GL_INVALID_VALUE.'];
    for (const line of lines) assert.equal(count(await consoleText(page), line), 0);
    await page.evaluate(() => {
      const gl = document.getElementById('canvas').getContext('webgl2');
      gl.enable(0xFFFF);
      gl.lineWidth(-1);
    });
    // The page checks the queue once a second.
    await page.waitForFunction((wanted) => wanted.every((l) => document.getElementById('console').textContent.includes(l)),
      { timeout: 5000 }, lines);
    await new Promise((done) => setTimeout(done, 2500));
    const text = await consoleText(page);
    for (const line of lines) assert.equal(count(text, line), 1, `${line} in\n${text}`);
    assert.deepEqual(page.errors, []);
    await closePage(page);
  });
});

describe('the canvas draws the desktop\'s pictures', () => {
  const states = [
    ['the start state', []],
    ['normals mode 1', ['--normals', '1']],
    ['normals mode 2', ['--normals', '2']],
    ['filled', ['--fill']],
    ['wireframe without culling (back edges too)', ['--no-cull']],
    ['normals mode 1 without culling', ['--normals', '1', '--no-cull']],
    ['lighting', ['--fill', '--lighting'], ['--fill']],
    ['the checker', ['--fill', '--uv-checker'], ['--fill']],
    ['the vertex numbers', ['--vertex-numbers']],
    ['the shape lab', ['--shape', 'torus', '--fill', '--normals', '2']],
    ['the URL\'s options as the command line\'s', ['--fill', '--normals', '2', '--shape', 'sphere', '--slices', '8']],
  ];
  // Each state's change is measured from the start, or from the state it adds to.
  for (const [name, args, base = []] of states) {
    test(name, async () => {
      const baseline = await desktopPicture([...still, ...base]);
      const expected = await desktopPicture([...still, ...args]);
      const page = await openPage(query([...still, ...args]));
      const actual = await canvasPicture(page);
      assertSame(actual, expected, name);
      // And within what the state changes from its baseline, so that a state
      // that the page left out cannot pass as rasterisers' differences.
      if (args.length > 0) {
        const { changed, share } = differingChangedCells(actual, expected, baseline);
        console.log(`${name}: ${(share * 100).toFixed(1)} % of the ${changed} changed cells differ`);
        assert.ok(changed >= 20, `${name} changes only ${changed} cells`);
        assert.ok(share <= changedLimit, `${name}: ${(share * 100).toFixed(1)} % of the ${changed} changed cells differ`);
      }
      assert.deepEqual(page.errors, []);
      await closePage(page);
    });
  }

  test('the measure tells wireframe from filled', async () => {
    const page = await openPage(query(still));
    assertDifferent(await canvasPicture(page), await desktopPicture([...still, '--fill']), 'wireframe against filled');
    await closePage(page);
  });
});

describe('keys and options', () => {
  test('keys on the canvas act; keys typed in the editor do not reach the scene', async () => {
    const page = await openPage(query(still));
    await page.focus('#shader-source');
    await page.keyboard.type('wn');
    await frames(page, 3);
    assertSame(await canvasPicture(page), await desktopPicture(still), 'after typing in the editor');
    await page.click('#canvas');
    await page.keyboard.press('w');
    await page.keyboard.press('n');
    await frames(page, 3);
    assertSame(await canvasPicture(page), await desktopPicture([...still, '--fill', '--normals', '1']), 'after w and n');
    await closePage(page);
  });

  test('arrow keys and the wheel on the canvas do not scroll the page', async () => {
    const page = await openPage(query(still));
    await page.evaluate(() => {
      window.seen = [];
      const note = (event) => window.seen.push(`${event.type} ${event.defaultPrevented}`);
      window.addEventListener('keydown', note);
      window.addEventListener('wheel', note);
    });
    await page.click('#canvas');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('End');
    await page.mouse.wheel({ deltaY: 200 });
    await page.waitForFunction(() => window.seen.length === 3);
    assert.deepEqual(await page.evaluate(() => window.seen), ['keydown true', 'keydown true', 'wheel true']);
    await closePage(page);
  });

  test('a bad value prints the desktop\'s message in the console pane and leaves the start state', async () => {
    const desktopRun = await run(desktop, ['--normals', '7'], { cwd: dataDir });
    assert.equal(desktopRun.status, 2);
    const page = await openPage(query([...still, '--normals', '7']));
    const text = await consoleText(page);
    for (const line of desktopRun.stderr.trim().split('\n')) assert.ok(text.includes(line), `no "${line}" in:\n${text}`);
    assertSame(await canvasPicture(page), await desktopPicture(still), 'after a bad value');
    await closePage(page);
  });

  test('the link to this view gives the picture the keys made', async () => {
    const page = await openPage(query(still));
    await page.click('#canvas');
    for (const key of ['w', 'n', 'n', 'c', 'ArrowLeft']) await page.keyboard.press(key);
    await frames(page, 3);
    const keyed = await canvasPicture(page);
    await page.click('#view-link-button');
    const link = await page.$eval('#view-link', (a) => a.href);
    assert.match(link, /[?&]fill(&|$)/);
    assert.match(link, /[?&]normals=2(&|$)/);
    assert.match(link, /[?&]no-cull(&|$)/);
    assert.match(link, /[?&]size=800x600(&|$)/);
    const linked = await openPage(link.slice(link.indexOf('?') + 1));
    assertSame(await canvasPicture(linked), keyed, 'the linked view');
    assertDifferent(keyed, await desktopPicture(still), 'the keyed view against the start');
    await closePage(linked);
    await closePage(page);
  });
});

describe('the shader editor', () => {
  const shipped = fs.readFileSync(path.join(dataDir, 'Lumivex.glsl'), 'utf8');
  const colourLine = '    outputColor = vec4(fragColor, 1.0);';
  assert.ok(shipped.includes(colourLine));
  const brokenLine = shipped.slice(0, shipped.indexOf(colourLine)).split('\n').length;
  const broken = shipped.replace(colourLine, '    outputColor = vec4(fragColr, 1.0);');
  const white = shipped.replace(colourLine, '    outputColor = vec4(1.0, 1.0, 1.0, 1.0);');

  async function setEditor(page, text) {
    await page.$eval('#shader-source', (editor, t) => {
      editor.value = t;
      editor.dispatchEvent(new Event('input'));
    }, text);
  }

  test('holds the whole shipped file; a broken edit lists its error and keeps the picture; a click on it places the cursor', async () => {
    const page = await openPage(query([...still, '--fill']));
    assert.equal(await page.$eval('#shader-source', (e) => e.value), shipped);
    const start = await canvasPicture(page);
    await setEditor(page, broken);
    await page.click('#apply-shaders');
    await page.waitForSelector('#shader-errors button', { timeout: 30000 });
    await frames(page, 3);
    const places = await page.$$eval('#shader-errors button', (items) =>
      items.map((b) => ({ line: Number(b.dataset.line), column: Number(b.dataset.column), text: b.textContent })));
    const place = places.find((p) => p.line === brokenLine);
    assert.ok(place, `no error at line ${brokenLine}: ${JSON.stringify(places)}`);
    assert.match(place.text, /fragColr/);
    assertSame(await canvasPicture(page), start, 'after the broken edit');

    await page.click('#shader-errors button');
    const lines = broken.split('\n');
    const offset = lines.slice(0, place.line - 1).join('\n').length + 1 + place.column - 1;
    assert.deepEqual(await page.$eval('#shader-source', (e) => [e.selectionStart, document.activeElement === e]),
      [offset, true]);

    // Ctrl+Enter applies as the button does.
    await setEditor(page, white);
    await page.focus('#shader-source');
    await page.keyboard.down('Control');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Control');
    await waitForConsole(page, 'Reloaded the shaders from Lumivex.glsl.');
    assert.equal(await page.$$eval('#shader-errors li', (items) => items.length), 0);
    const whitened = await canvasPicture(page);
    assertDifferent(whitened, start, 'after the white edit');

    // The browser keeps the edit: after a reload the program starts with it.
    await page.reload();
    await waitForStart(page);
    assert.equal(await page.$eval('#shader-source', (e) => e.value), white);
    assertSame(await canvasPicture(page), whitened, 'after the reload');

    await page.click('#reset-shaders');
    await waitForConsole(page, 'Reloaded the shaders from Lumivex.glsl.');
    assert.equal(await page.$eval('#shader-source', (e) => e.value), shipped);
    assertSame(await canvasPicture(page), await desktopPicture([...still, '--fill']), 'after the reset');
    assert.equal(await page.evaluate(() => localStorage.length), 0);
    await closePage(page);
  });

  test('an edited geometry block, which WebGL2 cannot run, is refused at its line and the page lives on', async () => {
    const page = await openPage(query([...still, '--fill', '--normals', '2']));
    const start = await canvasPicture(page);
    const lengthLine = 'const float normalLength = 0.25;';
    assert.ok(shipped.includes(lengthLine));
    const blockLine = shipped.split('\n').findIndex((l) => l.startsWith('#beginglsl geometryshader')) + 1;
    await setEditor(page, shipped.replace(lengthLine, 'const float normalLength = 0.5;'));
    await page.click('#apply-shaders');
    await page.waitForSelector('#shader-errors button', { timeout: 30000 });
    const places = await page.$$eval('#shader-errors button', (items) =>
      items.map((b) => ({ line: Number(b.dataset.line), text: b.textContent })));
    assert.ok(places.some((p) => p.line === blockLine && /geometry shader/.test(p.text)),
      `no refusal at line ${blockLine}: ${JSON.stringify(places)}`);
    await frames(page, 3);
    assertSame(await canvasPicture(page), start, 'after the refused geometry block');
    assert.deepEqual(page.errors, []);
    await closePage(page);
  });
});

describe('downloads', () => {
  async function allowDownloads(page, dir) {
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir,
      browserContextId: page.browserContext().id });
  }
  async function downloaded(dir, name) {
    const file = path.join(dir, name);
    for (let i = 0; i < 200 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 100));
    assert.ok(fs.existsSync(file), `no ${name} in ${fs.readdirSync(dir)}`);
    return fs.readFileSync(file);
  }

  test('P downloads the frame as a PNG', async () => {
    const dir = fs.mkdtempSync(path.join(scratch, 'png-'));
    const page = await openPage(query(still));
    await allowDownloads(page, dir);
    await page.click('#canvas');
    await page.keyboard.press('p');
    const picture = decodePng(await downloaded(dir, 'lumivex-001.png'));
    assertSame(picture, await desktopPicture(still), 'the downloaded PNG');
    await closePage(page);
  });

  test('the editor\'s download button saves the text as it stands', async () => {
    const dir = fs.mkdtempSync(path.join(scratch, 'glsl-'));
    const page = await openPage(query(still));
    await allowDownloads(page, dir);
    await page.$eval('#shader-source', (e) => { e.value += '\n// mine\n'; });
    await page.click('#download-shaders');
    const text = (await downloaded(dir, 'Lumivex.glsl')).toString('utf8');
    assert.ok(text.endsWith('\n// mine\n'));
    await closePage(page);
  });
});
