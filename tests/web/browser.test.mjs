// The web build played in headless Chromium at a phone's landscape size (844 x 390 CSS
// pixels, three device pixels to one, touch), with real input events through the DevTools
// protocol. Run by scripts/web-test.sh after the web build; screenshots go to build/web-test/.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {
  along, design, drag, figure, frames, kShots, openActivity, openGame, phoneContext, pixels,
  same, scene, startBrowser, tap, tapOn, touch, waitForGame, waitForScene, where,
} from './game.mjs';

let browser, url, close;
const consoleErrors = [];

before(async () => {
  ({browser, url, close} = await startBrowser());
});
after(async () => {
  await close();
});

// A phone page with the game playing; what its console says is kept for the last test.
async function phone(options = {}) {
  const context = await phoneContext(browser, options.context);
  if (options.init) await context.addInitScript(options.init);
  const game = await openGame(context, url);
  game.context = context;
  game.done = async () => {
    consoleErrors.push(...game.log.errors);
    await context.close();
  };
  return game;
}

test('the menu draws, sharp and letterboxed, and sends nothing when nothing changes', async () => {
  const {page, done} = await phone();
  await frames(page, 30);
  await page.screenshot({path: `${kShots}/menu.png`});
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(size, [844 * 3, 390 * 3], 'one canvas pixel per device pixel');
  // Bars left and right of the 16:9 game, the game's own colours between them.
  const [leftBar, rightBar, middle] = await pixels(page, [{x: 5, y: 200}, {x: 839, y: 200},
                                                          {x: 422, y: 20}]);
  assert.ok(same(leftBar, rightBar), 'both bars alike');
  assert.ok(!same(leftBar, middle), 'the game is not the bar colour');
  const samples = await pixels(page, Array.from({length: 200}, (_, i) => ({
    x: 80 + (i % 20) * 34, y: 10 + Math.floor(i / 20) * 38})));
  const colours = new Set(samples.map((p) => p.join(',')));
  assert.ok(colours.size > 8, `the menu shows pictures, not a blank page (${colours.size} colours)`);
  assert.equal(await figure(page, 3), 0, 'a still menu puts no pixels into the canvas');
  await done();
});

test('a tap on a tap-colouring region fills it', async () => {
  const {page, cdp, done} = await phone();
  await openActivity(page, cdp, 'TapColouringButton', 4);
  await page.waitForTimeout(800);
  const body = await design(page, 340, 410);  // the fish's body
  const [before] = await pixels(page, [body]);
  await tap(page, cdp, await design(page, 850, 460));  // the yellow crayon
  await tap(page, cdp, body);
  await page.waitForTimeout(300);
  const [afterTap] = await pixels(page, [body]);
  await page.screenshot({path: `${kShots}/tap-colouring.png`});
  assert.ok(!same(before, afterTap), `the region took the crayon: ${before} -> ${afterTap}`);
  await done();
});

test('colour by number: a crayon colours the parts with its number', async () => {
  const {page, cdp, done} = await phone();
  await openActivity(page, cdp, 'NumberButton', 2);
  await page.waitForTimeout(500);
  const sun = await where(page, 'sun/NumberAnchor');
  assert.ok(sun, 'the sun shows its number');
  const [before] = await pixels(page, [{x: sun.x + 12, y: sun.y + 12}]);
  await tapOn(page, cdp, 'Crayon2');
  await tapOn(page, cdp, 'sun/NumberAnchor');
  await page.waitForTimeout(500);
  const [afterTap] = await pixels(page, [{x: sun.x + 12, y: sun.y + 12}]);
  await page.screenshot({path: `${kShots}/colour-by-number.png`});
  assert.ok(!same(before, afterTap), `the sun took its colour: ${before} -> ${afterTap}`);
  await done();
});

test('a touch starts the sound, which follows the effects volume', async () => {
  const loudest = async (prefs) => {
    const {page, cdp, done} = await phone({
      init: prefs ? `localStorage.setItem('colouring-game/prefs.txt', ${JSON.stringify(prefs)})`
                  : undefined});
    assert.equal(await page.evaluate(() => Module.pageAudio === undefined), true,
                 'no sound before a touch');
    await tapOn(page, cdp, 'SoundButton');  // a click at the effects volume
    await page.waitForTimeout(800);
    const state = await page.evaluate(() => Module.pageAudio && Module.pageAudio.state);
    const value = await page.evaluate(() => Module.pageLoudest || 0);
    await done();
    return {state, value};
  };
  const normal = await loudest();
  assert.equal(normal.state, 'running');
  assert.ok(normal.value > 0.01, `the click is heard (${normal.value})`);
  const muted = await loudest('Sfx_VolumeThousandths=0\nSound_VolumeThousandths=0\n');
  assert.equal(muted.value, 0, 'silent at volume 0');
});

// Pixels along a drag before and after it; how many changed.
async function paintedAlong(page, cdp, from, to, radius = undefined) {
  const points = along(from, to, 8);
  const before = await pixels(page, points);
  await drag(page, cdp, from, to, 12, radius);
  await page.waitForTimeout(300);
  const afterDrag = await pixels(page, points);
  return afterDrag.filter((p, i) => !same(p, before[i])).length;
}

test('a drag in brush painting paints along it', async () => {
  const {page, cdp, done} = await phone();
  await openActivity(page, cdp, 'BrushPaintingButton', 3);
  await page.waitForTimeout(800);
  const changed = await paintedAlong(page, cdp, await design(page, 300, 470),
                                     await design(page, 365, 530));
  await page.screenshot({path: `${kShots}/brush-painting.png`});
  assert.ok(changed >= 6, `${changed} of 8 points along the stroke were painted`);
  await done();
});

test('a drag in free painting paints along it, and a second finger paints nothing', async () => {
  const {page, cdp, done} = await phone();
  await openActivity(page, cdp, 'FreePaintingButton', 1, false);
  await page.waitForTimeout(800);
  const changed = await paintedAlong(page, cdp, await design(page, 300, 300),
                                     await design(page, 600, 350));
  assert.ok(changed >= 6, `${changed} of 8 points along the stroke were painted`);

  // One finger paints a stroke while a second one lands and drags below it.
  const first = [await design(page, 300, 450), await design(page, 600, 450)];
  const second = [await design(page, 300, 580), await design(page, 600, 580)];
  const firstPoints = along(first[0], first[1], 8), secondPoints = along(second[0], second[1], 8);
  const beforeFirst = await pixels(page, firstPoints);
  const beforeSecond = await pixels(page, secondPoints);
  let mostSent = 0;
  await touch(cdp, 'touchStart', [{...first[0], id: 1}]);
  await frames(page, 1);
  await touch(cdp, 'touchStart', [{...first[0], id: 1}, {...second[0], id: 2}]);
  await frames(page, 1);
  for (let i = 1; i <= 12; ++i) {
    const t = i / 12;
    const lerp = (a, b) => ({x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t});
    await touch(cdp, 'touchMove', [{...lerp(first[0], first[1]), id: 1},
                                   {...lerp(second[0], second[1]), id: 2}]);
    await frames(page, 1);
    mostSent = Math.max(mostSent, await figure(page, 3));
  }
  await touch(cdp, 'touchEnd', []);
  await frames(page, 3);
  await page.waitForTimeout(300);
  await page.screenshot({path: `${kShots}/free-painting.png`});
  const afterFirst = await pixels(page, firstPoints);
  const afterSecond = await pixels(page, secondPoints);
  const firstChanged = afterFirst.filter((p, i) => !same(p, beforeFirst[i])).length;
  const secondChanged = afterSecond.filter((p, i) => !same(p, beforeSecond[i])).length;
  assert.ok(firstChanged >= 6, `the first finger painted ${firstChanged} of 8 points`);
  assert.equal(secondChanged, 0, 'the second finger painted nothing');
  const whole = 844 * 3 * 390 * 3;
  assert.ok(mostSent > 0 && mostSent < whole / 4,
            `a stroke's frame sends its changed rectangle, not the screen (${mostSent} of ${whole})`);
  await done();
});

test('a pinch zooms the brush painting board and paints nothing; a double tap resets it',
     async () => {
  // A returning player: no hint hand moving over the picture.
  const {page, cdp, done} = await phone({
    init: `localStorage.setItem('colouring-game/prefs.txt', 'ColurPaint_PlayedInt=1\\n')`});
  await openActivity(page, cdp, 'BrushPaintingButton', 3);
  await page.waitForTimeout(800);
  assert.equal(await where(page, 'HintHand'), null);
  const board = await where(page, 'GameBoard');
  // Two fingers land together on the picture and spread apart, off the board's middle.
  const from = [await design(page, 300, 420), await design(page, 360, 470)];
  const to = [await design(page, 200, 330), await design(page, 470, 560)];
  const watched = [...along(from[0], to[0], 6), ...along(from[1], to[1], 6), ...from, ...to];
  const before = await pixels(page, watched);
  await touch(cdp, 'touchStart', [{...from[0], id: 1}, {...from[1], id: 2}]);
  await frames(page, 1);
  for (let i = 1; i <= 12; ++i) {
    const t = i / 12;
    const lerp = (a, b) => ({x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t});
    await touch(cdp, 'touchMove', [{...lerp(from[0], to[0]), id: 1},
                                   {...lerp(from[1], to[1]), id: 2}]);
    await frames(page, 1);
  }
  await touch(cdp, 'touchEnd', []);
  await frames(page, 5);
  await page.screenshot({path: `${kShots}/pinched.png`});
  const zoomedBoard = await where(page, 'GameBoard');
  const moved = Math.hypot(zoomedBoard.x - board.x, zoomedBoard.y - board.y);
  assert.ok(moved > 20, `the board zoomed about the fingers: it moved ${moved} CSS pixels`);
  const zoomed = await pixels(page, watched);
  assert.ok(zoomed.some((p, i) => !same(p, before[i])), 'the picture is shown larger');

  // A quick double tap takes the board back to its whole picture, painting nothing.
  const spot = await design(page, 250, 300);
  await tap(page, cdp, spot);
  await tap(page, cdp, spot);
  await page.waitForTimeout(800);
  const resetBoard = await where(page, 'GameBoard');
  assert.ok(Math.hypot(resetBoard.x - board.x, resetBoard.y - board.y) < 1, 'back at 1x');
  const afterReset = await pixels(page, [...watched, spot]);
  const beforeAll = [...before, ...(await pixels(page, [spot]))];
  const painted = afterReset.filter((p, i) => !same(p, beforeAll[i])).length;
  assert.equal(painted, 0, 'neither the pinch nor the double tap painted');
  await done();
});

test('free painting: a palm-sized touch paints nothing, a finger does, undo takes it back',
     async () => {
  // A returning player: no hint hand moving over the page.
  const {page, cdp, done} = await phone({
    init: `localStorage.setItem('colouring-game/prefs.txt', 'FunPaint_PlayedInt=1\\n')`});
  await openActivity(page, cdp, 'FreePaintingButton', 1, false);
  await page.waitForTimeout(800);
  assert.equal(await where(page, 'HintHand'), null);
  const palm = await paintedAlong(page, cdp, await design(page, 300, 300),
                                  await design(page, 600, 350), 70);
  assert.equal(palm, 0, 'a touch 140 CSS pixels wide is a palm and paints nothing');
  const from = await design(page, 300, 450), to = await design(page, 600, 500);
  const points = along(from, to, 8);
  const before = await pixels(page, points);
  await drag(page, cdp, from, to);
  await page.waitForTimeout(300);
  const painted = await pixels(page, points);
  assert.ok(painted.filter((p, i) => !same(p, before[i])).length >= 6, 'a fingertip paints');
  await tapOn(page, cdp, 'Undo');
  await page.waitForTimeout(500);
  await page.screenshot({path: `${kShots}/undone.png`});
  const undone = await pixels(page, points);
  assert.deepEqual(undone, before, 'undo takes the stroke back');
  await done();
});

test('the magic page paints along a drag', async () => {
  const {page, cdp, done} = await phone();
  await openActivity(page, cdp, 'MagicPageButton', 5, false);
  await page.waitForTimeout(800);
  const changed = await paintedAlong(page, cdp, await design(page, 300, 300),
                                     await design(page, 600, 400));
  await page.screenshot({path: `${kShots}/magic-page.png`});
  assert.ok(changed >= 6, `${changed} of 8 points along the stroke were painted`);
  await done();
});

test('a kept picture is in the gallery after a reload', async () => {
  const {page, cdp, done} = await phone();
  const folder = '/home/web_user/.local/share/colouring-game/gallery';
  // The PNG files under the gallery's folder (the pictures and their thumbnails).
  const kept = () => page.evaluate((f) => {
    const files = [];
    const walk = (dir) => {
      let names = [];
      try { names = FS.readdir(dir); } catch { return; }
      for (const name of names) {
        if (name === '.' || name === '..') continue;
        const path = `${dir}/${name}`;
        if (FS.isDir(FS.stat(path).mode)) walk(path); else if (name.endsWith('.png')) files.push(path);
      }
    };
    walk(f);
    return files.sort();
  }, folder);
  assert.deepEqual(await kept(), [], 'a new visitor has kept nothing');
  await openActivity(page, cdp, 'FreePaintingButton', 1, false);
  await drag(page, cdp, await design(page, 300, 300), await design(page, 600, 350));
  await tapOn(page, cdp, 'KeepButton');
  await page.waitForFunction((f) => {
    try { return FS.readdir(f).some((n) => n.endsWith('.png')); } catch { return false; }
  }, folder, {timeout: 10000});
  await page.waitForTimeout(1500);  // the folder is written out after the finger lifts
  const saved = await kept();
  assert.equal(saved.length, 2, `a picture and its thumbnail: ${saved}`);
  await page.reload();
  await waitForGame(page);
  assert.deepEqual(await kept(), saved, 'both came back from the browser\'s storage');
  await tapOn(page, cdp, 'GalleryButton');
  await page.waitForFunction(() => Module.colouringWhere('GalleryPicture0') !== null, null,
                             {timeout: 10000});
  await frames(page, 30);
  await page.screenshot({path: `${kShots}/gallery.png`});
  assert.equal(await where(page, 'GalleryPicture1'), null, 'one picture, shown once');
  await done();
});

test('Escape and the browser back button show and hide the back panel', async () => {
  const {page, cdp, done} = await phone();
  await openActivity(page, cdp, 'TapColouringButton', 4);
  assert.equal(await where(page, 'BackPanel'), null);
  await page.keyboard.press('Escape');
  await frames(page, 30);
  assert.notEqual(await where(page, 'BackPanel'), null, 'Escape shows the back panel');
  await page.screenshot({path: `${kShots}/back-panel.png`});
  await page.keyboard.press('Escape');
  await frames(page, 30);
  assert.equal(await where(page, 'BackPanel'), null, 'Escape again hides it');
  await page.evaluate(() => history.back());
  await page.waitForFunction(() => Module.colouringWhere('BackPanel') !== null, null,
                             {timeout: 5000});
  assert.equal(await scene(page), 4, 'the back button stays in the game');
  await done();
});

test('a preference survives a reload', async () => {
  const {page, cdp, done} = await phone();
  await openActivity(page, cdp, 'FreePaintingButton', 1, false);
  assert.notEqual(await where(page, 'HintHand'), null, 'the first visit shows the hint hand');
  const stored = await page.evaluate(() => localStorage.getItem('colouring-game/prefs.txt'));
  assert.match(stored, /FunPaint_PlayedInt=1/);
  await page.reload();
  await waitForGame(page);
  await openActivity(page, cdp, 'FreePaintingButton', 1, false);
  assert.equal(await where(page, 'HintHand'), null, 'the next visit remembers it was seen');
  await done();
});

test('a resize keeps the game letterboxed and playable', async () => {
  const {page, cdp, done} = await phone();
  await page.setViewportSize({width: 600, height: 390});
  await frames(page, 10);
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(size, [600 * 3, 390 * 3]);
  // Narrower than 16:9: the bars are above and below now.
  const [top, bottom, middle] = await pixels(page, [{x: 300, y: 3}, {x: 300, y: 386},
                                                    {x: 300, y: 195}]);
  assert.ok(same(top, bottom), 'both bars alike');
  assert.ok(!same(top, middle));
  await page.screenshot({path: `${kShots}/resized.png`});
  await openActivity(page, cdp, 'FreePaintingButton', 1, false);
  await done();
});

test('after the first visit the game starts and plays with no network', async () => {
  const {page, cdp, context, done} = await phone();
  // The first visit installs the service worker and fills its cache; it then takes over.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await waitForGame(page);
  assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null),
            'the service worker looks after the page');
  await context.setOffline(true);
  await page.reload();
  await waitForGame(page);
  await openActivity(page, cdp, 'FreePaintingButton', 1, false);
  const changed = await paintedAlong(page, cdp, await design(page, 300, 300),
                                     await design(page, 600, 350));
  await page.screenshot({path: `${kShots}/offline.png`});
  assert.ok(changed >= 6, `offline, a stroke painted ${changed} of 8 points`);
  await context.setOffline(false);
  await done();
});

test('a new build replaces the cached one on the next visit', async () => {
  let build = 'first';
  const served = await startBrowser({transform: (path, body) => path === '/sw.js' && build === 'next'
      ? Buffer.from(body.toString().replace(/const CACHE = '[^']*'/, "const CACHE = 'colouring-next'"))
      : body});
  const context = await phoneContext(served.browser);
  const {page} = await openGame(context, served.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const first = await page.evaluate(() => caches.keys());
  assert.equal(first.length, 1);
  assert.notEqual(first[0], 'colouring-next');
  build = 'next';
  await page.reload();
  await waitForGame(page);
  await page.waitForFunction(async () => {
    const names = await caches.keys();
    return names.length === 1 && names[0] === 'colouring-next';
  }, null, {timeout: 15000});
  await served.close();
});

test('files in the game\'s data folder survive a reload', async () => {
  const {page, cdp, done} = await phone();
  const folder = '/home/web_user/.local/share/colouring-game';
  await page.evaluate((f) => FS.writeFile(`${f}/kept-1.png`, new Uint8Array([1, 2, 3])), folder);
  await tapOn(page, cdp, 'SoundButton');  // a finger lifts: the folder is written out soon after
  await page.waitForTimeout(1500);
  await page.reload();
  await waitForGame(page);
  const kept = await page.evaluate((f) => Array.from(FS.readFile(`${f}/kept-1.png`)), folder);
  assert.deepEqual(kept, [1, 2, 3]);
  await done();
});

// What goes wrong in a browser: each gives a friendly message or plays on, never a blank page.

test('a failed download shows a friendly message', async () => {
  for (const file of ['/colouring.data', '/colouring.wasm', '/colouring.js']) {
    const refused = await startBrowser({refuse: (path) => path === file});
    const context = await phoneContext(refused.browser);
    const page = await context.newPage();
    await page.goto(refused.url);
    await page.waitForFunction(() => document.getElementById('cover').classList.contains('failed'),
                               null, {timeout: 15000});
    const words = await page.textContent('#words');
    assert.match(words, /could not be downloaded|went wrong/, `${file}: ${words}`);
    await page.screenshot({path: `${kShots}/failed-download${file.replace(/[/.]/g, '-')}.png`});
    await refused.close();
  }
});

test('a browser without WebAssembly is told so', async () => {
  const context = await phoneContext(browser);
  await context.addInitScript('delete window.WebAssembly;');
  const page = await context.newPage();
  await page.goto(url);
  assert.match(await page.textContent('#words'), /no WebAssembly/);
  await context.close();
});

test('missing content: a missing font plays on, a missing content folder says so', async () => {
  const font = await phone({init: `window.Module = {onGameStarting() {
      FS.unlink('/content/fonts/Andika-Bold.ttf'); }};`});
  assert.ok(font.log.errors.some((e) => e.includes('Andika-Bold.ttf')), 'the file is named');
  await openActivity(font.page, font.cdp, 'FreePaintingButton', 1, false);
  await font.context.close();

  const context = await phoneContext(browser);
  await context.addInitScript(`window.Module = {onGameStarting() {
      FS.rename('/content', '/content-gone'); }};`);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => document.getElementById('cover').classList.contains('failed'),
                             null, {timeout: 15000});
  assert.match(await page.textContent('#words'), /pictures did not arrive/);
  await context.close();
});

test('full or disabled storage: preferences last for the visit', async () => {
  const full = await phone({init: `Storage.prototype.setItem = function() {
      throw new DOMException('full', 'QuotaExceededError'); };`});
  await openActivity(full.page, full.cdp, 'FreePaintingButton', 1, false);
  assert.ok(full.log.warnings.some((w) => w.includes('QuotaExceededError')), 'said once');
  await tapOn(full.page, full.cdp, 'Leave');
  await waitForScene(full.page, 0);
  await openActivity(full.page, full.cdp, 'FreePaintingButton', 1, false);
  assert.equal(await where(full.page, 'HintHand'), null, 'remembered for this visit');
  await full.done();

  const off = await phone({init: `Object.defineProperty(window, 'localStorage', {
      get() { throw new DOMException('denied', 'SecurityError'); } });`});
  await openActivity(off.page, off.cdp, 'TapColouringButton', 4);
  await off.done();
});

test('sound the browser refuses: the game plays on silently', async () => {
  const {page, cdp, done} = await phone({init: `window.AudioContext = function() {
      throw new DOMException('denied', 'NotAllowedError'); };`});
  await openActivity(page, cdp, 'FreePaintingButton', 1, false);
  const changed = await paintedAlong(page, cdp, await design(page, 300, 300),
                                     await design(page, 600, 350));
  assert.ok(changed >= 6);
  await done();
});

test('no errors in the browser console', () => {
  assert.deepEqual(consoleErrors, []);
});
