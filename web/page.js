'use strict';
// Lumivex's page: the program on #canvas, its output in #console, and an
// editor for the shader file it reads. The program itself is unchanged: the
// URL's query becomes its command line, and an edit is written over its
// shader file in the in-memory file system, where its file watch reloads it.
(function () {
  const storageKey = 'lumivex.shaderText';
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const view = $('view');
  const consoleBox = $('console');
  const editor = $('shader-source');
  const lineNumbers = $('line-numbers');
  const errorList = $('shader-errors');
  const statusBox = $('editor-status');
  const viewLink = $('view-link');
  const editorButtons = ['apply-shaders', 'reset-shaders', 'download-shaders'].map($);

  // ?fill&normals=2&shape=sphere -> --fill --normals 2 --shape sphere. A name
  // without "=" is a flag; "name=" passes an empty value, which the program's
  // parser refuses as it does on the command line.
  function decodePart(text) {
    try {
      return decodeURIComponent(text.replace(/\+/g, ' '));
    } catch (e) {  // a stray "%": the text as it is, for the parser to judge
      return text;
    }
  }
  function queryArguments(search) {
    const args = [];
    for (const part of search.replace(/^\?/, '').split('&')) {
      if (part === '') continue;
      const eq = part.indexOf('=');
      if (eq < 0) args.push('--' + decodePart(part));
      else args.push('--' + decodePart(part.slice(0, eq)), decodePart(part.slice(eq + 1)));
    }
    return args;
  }

  // The other way: the program's options text (blank-separated words, quoted
  // with ' or " where a value holds blanks) as a query.
  function splitWords(text) {
    const words = [];
    const word = /"((?:[^"\\]|\\.)*)"|'([^']*)'|(\S+)/g;
    let m;
    while ((m = word.exec(text)) !== null) {
      if (m[1] !== undefined) words.push(m[1].replace(/\\(.)/g, '$1'));
      else if (m[2] !== undefined) words.push(m[2]);
      else words.push(m[3]);
    }
    return words;
  }
  function encodePart(text) {
    return encodeURIComponent(text).replace(/%2C/gi, ',');
  }
  function optionsQuery(optionsText) {
    const words = splitWords(optionsText);
    const parts = [];
    for (let i = 0; i < words.length; ++i) {
      if (!words[i].startsWith('--')) continue;
      const name = words[i].slice(2);
      const eq = name.indexOf('=');
      const next = words[i + 1];
      if (eq >= 0) {
        parts.push(encodePart(name.slice(0, eq)) + '=' + encodePart(name.slice(eq + 1)));
      } else if (next !== undefined && !/^--[^-\d.]/.test(next)) {
        parts.push(encodePart(name) + '=' + encodePart(next));
        ++i;
      } else {
        parts.push(encodePart(name));
      }
    }
    return parts.join('&');
  }

  const args = queryArguments(location.search);

  // --size WxH fixes the canvas at that many pixels; otherwise it follows its
  // box, times the device pixel ratio, so that lines stay one screen pixel.
  function fixedSize() {
    const at = args.lastIndexOf('--size');
    const m = at >= 0 && /^(\d+)x(\d+)$/.exec(args[at + 1] || '');
    return m ? { width: Number(m[1]), height: Number(m[2]) } : null;
  }
  const fixed = fixedSize();
  let programStarted = false;
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    if (fixed) {
      view.style.width = fixed.width / ratio + 'px';
      view.style.height = fixed.height / ratio + 'px';
      return;
    }
    if (!programStarted || typeof Module.setCanvasSize !== 'function') return;
    const box = view.getBoundingClientRect();
    const width = Math.max(1, Math.round(box.width * ratio));
    const height = Math.max(1, Math.round(box.height * ratio));
    if (canvas.width !== width || canvas.height !== height) Module.setCanvasSize(width, height);
  }
  if (fixed) document.body.classList.add('fixed-size');
  fitCanvas();
  new ResizeObserver(fitCanvas).observe(view);
  window.addEventListener('resize', fitCanvas);

  // The console pane keeps the newest lines; a long run does not grow it
  // without end.
  const maxConsoleLines = 5000;
  function consoleLine(text, isError) {
    const atBottom = consoleBox.scrollHeight - consoleBox.scrollTop - consoleBox.clientHeight < 4;
    const line = document.createElement('span');
    if (isError) line.className = 'err';
    line.textContent = text + '\n';
    consoleBox.appendChild(line);
    while (consoleBox.childNodes.length > maxConsoleLines) consoleBox.removeChild(consoleBox.firstChild);
    if (atBottom) consoleBox.scrollTop = consoleBox.scrollHeight;
    readShaderMessage(text);
  }

  // The program names a place in the shader file as compilers do:
  // "Lumivex.glsl:228:37: error: ..." (the column may be missing).
  const placeLine = /^(?:.*[\/\\])?([^\/\\:]+\.glsl):(\d+)(?::(\d+))?:\s*(?:(error|warning|note):\s*)?(.*)$/;
  const shownPlaces = new Set();
  function readShaderMessage(text) {
    const place = placeLine.exec(text);
    if (place) {
      if (shownPlaces.has(text)) return;
      shownPlaces.add(text);
      addError(Number(place[2]), place[3] ? Number(place[3]) : 1, place[4] || 'error', text);
      setStatus('The shaders have errors: the last good programs keep drawing.', 'bad');
    } else if (/^Reloaded the shaders from /.test(text)) {
      setStatus(text, 'good');
    } else if (/\.glsl: .*did not build/.test(text)) {
      setStatus(text, 'bad');
    }
  }
  function addError(line, column, kind, text) {
    const item = document.createElement('li');
    const button = document.createElement('button');
    button.type = 'button';
    button.className = kind;
    button.textContent = text;
    button.dataset.line = line;
    button.dataset.column = column;
    button.addEventListener('click', () => placeCursor(line, column));
    item.appendChild(button);
    errorList.appendChild(item);
  }
  function clearErrors() {
    shownPlaces.clear();
    errorList.replaceChildren();
  }
  function setStatus(text, kind) {
    statusBox.textContent = text;
    statusBox.className = kind || '';
  }

  // Line L, column C (from 1, a tab counting as one, as the program counts).
  function placeCursor(line, column) {
    const lines = editor.value.split('\n');
    const row = Math.min(Math.max(line, 1), lines.length) - 1;
    let offset = 0;
    for (let i = 0; i < row; ++i) offset += lines[i].length + 1;
    offset += Math.min(Math.max(column - 1, 0), lines[row].length);
    editor.focus();
    editor.setSelectionRange(offset, offset);
    const lineHeight = parseFloat(getComputedStyle(editor).lineHeight) || 17;
    editor.scrollTop = Math.max(0, row * lineHeight - editor.clientHeight / 3);
  }

  let shownLineCount = 0;
  function updateLineNumbers() {
    const count = editor.value.split('\n').length;
    if (count !== shownLineCount) {
      shownLineCount = count;
      lineNumbers.textContent = Array.from({ length: count }, (_, i) => i + 1).join('\n') + '\n';
    }
    lineNumbers.scrollTop = editor.scrollTop;
  }
  editor.addEventListener('scroll', () => { lineNumbers.scrollTop = editor.scrollTop; });

  // The edited text is kept in the browser until it is reset, so a reload
  // loses no work; the program starts with it.
  function storedText() {
    try {
      return localStorage.getItem(storageKey);
    } catch (e) {
      return null;
    }
  }
  let shippedText = '';
  function storeText(text) {
    try {
      if (text === shippedText) localStorage.removeItem(storageKey);
      else localStorage.setItem(storageKey, text);
    } catch (e) {
      setStatus('The browser keeps no copy of this text (' + e.name + '): download it to keep it.', 'bad');
    }
  }
  let storeTimer = 0;
  editor.addEventListener('input', () => {
    updateLineNumbers();
    clearTimeout(storeTimer);
    storeTimer = setTimeout(() => storeText(editor.value), 300);
  });

  let shaderPath = '';
  function applyText(text) {
    clearTimeout(storeTimer);
    clearErrors();
    try {
      FS.writeFile(shaderPath, text);
    } catch (e) {
      setStatus('Could not write ' + shaderPath + ': ' + e, 'bad');
      return;
    }
    setStatus('Applied; the program reloads it on its next frame.');
    storeText(text);
  }
  $('apply-shaders').addEventListener('click', () => applyText(editor.value));
  $('reset-shaders').addEventListener('click', () => {
    editor.value = shippedText;
    updateLineNumbers();
    applyText(shippedText);
  });
  $('download-shaders').addEventListener('click', () => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([editor.value], { type: 'text/plain' }));
    link.download = shaderPath.replace(/^.*\//, '') || 'Lumivex.glsl';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  });

  $('view-link-button').addEventListener('click', () => {
    if (!programStarted) return;
    let query = optionsQuery(Module.ccall('lumivex_view_options', 'string', [], []));
    // The canvas's fixed size is the page's, not the view's: it carries over.
    if (fixed && !/(^|&)size=/.test(query)) query += (query ? '&' : '') + `size=${fixed.width}x${fixed.height}`;
    const url = location.origin + location.pathname + (query ? '?' + query : '');
    viewLink.href = url;
    viewLink.textContent = url;
    if (navigator.clipboard) navigator.clipboard.writeText(url).catch(() => {});
  });

  // Keys typed in the side panel are the editor's, not the scene's: the
  // program listens on the whole window, so they stop here, before it. On
  // the scene, keys that would scroll the page only act.
  const scrollKeys = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home', 'End',
    'PageUp', 'PageDown', ' ', 'Backspace']);
  function sideKeys(event) {
    if (!(event.target instanceof Element) || event.target.closest('#side') === null) {
      if (event.type === 'keydown' && scrollKeys.has(event.key)) event.preventDefault();
      return;
    }
    if (event.type === 'keydown' && event.target === editor && event.key === 'Enter' &&
        (event.ctrlKey || event.metaKey)) {
      event.preventDefault();
      applyText(editor.value);
    }
    event.stopImmediatePropagation();
  }
  for (const type of ['keydown', 'keypress', 'keyup']) window.addEventListener(type, sideKeys, true);
  canvas.addEventListener('wheel', (event) => event.preventDefault(), { passive: false });
  canvas.addEventListener('pointerdown', () => canvas.focus());

  window.addEventListener('error', (event) => consoleLine('Page error: ' + event.message, true));

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: (text) => consoleLine(text, false),
    printErr: (text) => consoleLine(text, true),
    onAbort: (what) => consoleLine('Lumivex stopped: ' + what, true),
    // After the file system holds the shipped file, before the program reads it.
    onRuntimeInitialized: () => {
      shaderPath = Module.lumivexShaderPath || FS.cwd().replace(/\/$/, '') + '/Lumivex.glsl';
      try {
        shippedText = FS.readFile(shaderPath, { encoding: 'utf8' });
      } catch (e) {
        consoleLine('The page found no shader file at ' + shaderPath + '.', true);
      }
      const stored = storedText();
      if (stored !== null && stored !== shippedText) {
        FS.writeFile(shaderPath, stored);
        setStatus('Your edited text, kept by the browser (reset to go back to the shipped file).');
      }
      editor.value = stored !== null ? stored : shippedText;
      editor.disabled = false;
      for (const button of editorButtons) button.disabled = false;
      updateLineNumbers();
    },
    postRun: [() => {
      programStarted = true;
      fitCanvas();
      canvas.focus();
    }],
  };

  const program = document.createElement('script');
  program.src = 'lumivex.js';
  program.onerror = () => consoleLine('lumivex.js could not be loaded.', true);
  document.body.appendChild(program);
})();
