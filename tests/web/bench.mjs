// The web build's speed in headless Chromium at a phone's size (scripts/web-bench.sh): a
// painting frame in brush and free painting, the same at 4x CPU throttling and at the native
// benchmark's screen size beside the native figure, an unchanged frame, the time to the first
// menu frame, the worst frame anywhere, the heap per scene.
// Prints the figures; asserts nothing (speed is not a test here).
//   node tests/web/bench.mjs [native.json]
// native.json: the release build's whole-scene benchmark (colouring_bench
// --benchmark_filter='Painting/' --benchmark_format=json), measured in the same run.
import {readFileSync} from 'node:fs';
import {
  design, figure, frames, openActivity, openGame, phoneContext, startBrowser, tapOn, touch,
  waitForScene,
} from './game.mjs';

const {browser, url, close} = await startBrowser();
const report = (name, value, unit, goal) => {
  console.log(`${name.padEnd(60)} ${value.toFixed(unit === 'MB' ? 1 : 2).padStart(9)} ${unit}` +
              (goal ? `   (goal ${goal})` : ''));
};

// The native whole-scene benchmark's mean painting frame (ms) per activity, if given.
const native = {};
if (process.argv[2]) {
  for (const b of JSON.parse(readFileSync(process.argv[2], 'utf8')).benchmarks ?? []) {
    const m = /^Painting\/(FreePainting|BrushPainting)\//.exec(b.name);
    if (m && !b.error_occurred) native[m[1]] = b.mean_us / 1000;
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Frame times while one finger paints through `path` (CSS points), one move a frame.
async function strokeFrames(page, cdp, path) {
  const times = [];
  await touch(cdp, 'touchStart', [path[0]]);
  await frames(page, 1);
  for (const at of path.slice(1)) {
    await touch(cdp, 'touchMove', [at]);
    await frames(page, 1);
    times.push(await figure(page, 0));
  }
  await touch(cdp, 'touchEnd', []);
  await frames(page, 2);
  return times;
}

// A zigzag through the corners (design points), six moves a side: 60 moves.
async function zigzagPath(page, corners) {
  const points = [];
  for (const [x, y] of corners) points.push(await design(page, x, y));
  const path = [points[0]];
  for (let i = 0; i < 60; ++i) {
    const a = points[i % points.length], b = points[(i + 1) % points.length];
    const t = (i % 6) / 6;
    path.push({x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t});
  }
  return path;
}

// The native benchmark's own stroke (SceneFramesBench's PaintPoint): to and fro between x0
// and x1 in 24 moves, y stepping by 6 over five moves; its points are screen pixels, y up.
async function nativeBenchPath(page, {x0, x1, y}, count = 120) {
  const path = [];
  for (let i = 0; i <= count; ++i) {
    const phase = i % 48;
    const t = (phase < 24 ? phase : 48 - phase) / 24;
    path.push(await design(page, x0 + (x1 - x0) * t, 720 - (y + 6 * (i % 5))));
  }
  return path;
}

// The native benchmark's screen: a 1280 x 720 game view. The phone's 390 CSS pixels tall at
// this ratio give the same 720 rows.
const kNativeRatio = 720 / 390;

async function painting(card, sceneIndex, picker, makePath, {throttle = 0, ratio = 0} = {}) {
  const context = await phoneContext(browser, ratio ? {deviceScaleFactor: ratio} : {});
  const {page, cdp} = await openGame(context, url);
  await openActivity(page, cdp, card, sceneIndex, picker);
  await page.waitForTimeout(1500);
  const path = await makePath(page);
  if (throttle) await cdp.send('Emulation.setCPUThrottlingRate', {rate: throttle});
  const times = await strokeFrames(page, cdp, path);
  await context.close();
  return {median: median(times), mean: times.reduce((a, b) => a + b, 0) / times.length,
          worst: Math.max(...times)};
}

// Per activity: its card, scene, whether a picture is picked, the phone's zigzag, the native
// benchmark's stroke and name.
const activities = [
  ['BrushPaintingButton', 3, true, [[300, 470], [365, 530], [320, 560], [380, 480]],
   {x0: 300, x1: 365, y: 250}, 'brush painting', 'BrushPainting'],
  ['FreePaintingButton', 1, false, [[250, 250], [600, 300], [300, 450], [650, 500]],
   {x0: 300, x1: 600, y: 420}, 'free painting', 'FreePainting'],
];
for (const [card, index, picker, corners, stroke, label, benchName] of activities) {
  const zig = (page) => zigzagPath(page, corners);
  const phone = await painting(card, index, picker, zig);
  report(`${label}: painting frame at DPR 3, median`, phone.median, 'ms', '< 8 ms');
  report(`${label}: painting frame at DPR 3, mean`, phone.mean, 'ms');
  report(`${label}: painting frame at DPR 3, worst`, phone.worst, 'ms');
  const slow = await painting(card, index, picker, zig, {throttle: 4});
  report(`${label}: painting frame at DPR 3, CPU / 4, median`, slow.median, 'ms', '< 16 ms');
  report(`${label}: painting frame at DPR 3, CPU / 4, worst`, slow.worst, 'ms');
  const same = await painting(card, index, picker, (page) => nativeBenchPath(page, stroke),
                              {ratio: kNativeRatio});
  report(`${label}: the native benchmark's stroke in a 1280 x 720 view, mean`, same.mean, 'ms');
  if (native[benchName] !== undefined) {
    report(`${label}: native painting frame (1280 x 720, mean)`, native[benchName], 'ms');
    report(`${label}: web / native, 1280 x 720 means`, same.mean / native[benchName], 'x',
           '<= 3x');
  }
}

{
  const context = await phoneContext(browser);
  const started = Date.now();
  const {page, cdp} = await openGame(context, url);
  report('first menu frame after the page began loading', await figure(page, 6), 'ms', '< 2000 ms');
  report('  of which the game\'s set-up (one frame)', await figure(page, 7), 'ms');
  console.log(`  (from navigation to a playing game, seen from outside: ${Date.now() - started} ms)`);
  await frames(page, 30);
  const still = [];
  for (let i = 0; i < 20; ++i) {
    await frames(page, 1);
    still.push({ms: await figure(page, 0), sent: await figure(page, 3)});
  }
  report('unchanged menu frame, median', median(still.map((s) => s.ms)), 'ms');
  report('unchanged menu frame, pixels sent (most)', Math.max(...still.map((s) => s.sent)), 'px',
         '0');

  // Every scene, its loading page and its back panel; the worst frame and the heap.
  const resetWorst = () => page.evaluate(() => Module._colouring_reset_worst_frame());
  let worstAnywhere = 0;
  const worstSince = async (what) => {
    const worst = await figure(page, 1);
    worstAnywhere = Math.max(worstAnywhere, worst);
    report(`  worst frame: ${what}`, worst, 'ms');
    await resetWorst();
  };
  await resetWorst();
  const heap = {menu: await figure(page, 5)};
  const visits = [['TapColouringButton', 4, true, 'tap colouring'],
                  ['BrushPaintingButton', 3, true, 'brush painting'],
                  ['FreePaintingButton', 1, false, 'free painting'],
                  ['NumberButton', 2, true, 'colour by number'],
                  ['MagicPageButton', 5, false, 'the magic page']];
  for (const [card, index, picker, name] of visits) {
    await openActivity(page, cdp, card, index, picker);
    await worstSince(`loading and opening ${name}`);
    await page.keyboard.press('Escape');
    await frames(page, 40);
    await page.keyboard.press('Escape');
    await frames(page, 20);
    heap[name] = await figure(page, 5);
    await tapOn(page, cdp, 'Leave');
    await waitForScene(page, 0);
    await worstSince(`${name}'s back panel and the way back to the menu`);
  }
  await tapOn(page, cdp, 'GalleryButton');
  await frames(page, 40);
  await worstSince('opening the gallery');
  heap.gallery = await figure(page, 5);
  report('worst frame in every scene, loading and panels in', worstAnywhere, 'ms', '< 33 ms');
  for (const [name, bytes] of Object.entries(heap)) {
    report(`wasm heap after ${name}`, bytes / 1e6, 'MB', '< 128 MB');
  }
  await context.close();
}
await close();
