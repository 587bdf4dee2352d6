// The web build's speed in headless Chromium at a phone's size (scripts/web-bench.sh): a
// painting frame in brush and free painting, the same at 4x CPU throttling and at the native
// benchmark's screen size beside the native figure, an unchanged frame, the time to the first
// menu frame, the worst frame anywhere, the heap per scene.
// Prints the figures; asserts nothing (speed is not a test here).
//   node tests/web/bench.mjs [native.json]
// native.json: the release build's whole-scene benchmarks (colouring_bench
// --benchmark_filter='Painting(Paced)?/' --benchmark_format=json), measured in the same run.
// Like for like: the page's game frame (World::Frame) against the native one on the same
// moves at the same pace; the page's own costs (Present) and the whole page frame are printed
// beside it.
import {readFileSync} from 'node:fs';
import {
  design, figure, frames, openActivity, openGame, phoneContext, startBrowser, tapOn, touch,
  waitForScene,
} from './game.mjs';

// Cross-origin isolated, so that the page's clock counts in 5 us steps (100 us otherwise).
const {browser, url, close} = await startBrowser({isolated: true});
// BENCH_ONLY=native-view runs only the like-for-like part (the 1280 x 720 view).
const only = process.env.BENCH_ONLY || '';
const report = (name, value, unit, goal) => {
  console.log(`${name.padEnd(60)} ${value.toFixed(unit === 'MB' ? 1 : 2).padStart(9)} ${unit}` +
              (goal ? `   (goal ${goal})` : ''));
};

// The native whole-scene benchmarks' painting frames (ms) per activity, if given: Painting
// (frames back to back) and PaintingPaced (a frame every 1/60 s, 480 moves: the same frames
// as nativeView's below), each as the mean of all its frames, of the stroke's first 240 moves
// and of the rest.
const native = {};
if (process.argv[2]) {
  for (const b of JSON.parse(readFileSync(process.argv[2], 'utf8')).benchmarks ?? []) {
    const m = /^(Painting|PaintingPaced)\/(FreePainting|BrushPainting)\//.exec(b.name);
    if (m && !b.error_occurred) {
      native[m[2]] ??= {};
      native[m[2]][m[1]] = {mean: b.mean_us / 1000, first: b.first240_us / 1000,
                            later: b.later_us / 1000};
    }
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
async function nativeBenchPath(page, {x0, x1, y}, count) {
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

// The native benchmark's own frames in the page: after the same settling (a press and lift at
// the screen's top edge, then frames until 30 in a row send nothing), the mouse pressed at the
// stroke's first point and moved along it one move a page frame, from the page's own
// animation frames (a pointer event on the canvas: the same Input calls as the native
// benchmark's PointerDown / PointerMove). Every frame's figures are read in the frame after
// it. Returns per frame: the whole page frame, its game part and its Present part (ms), the
// pixels sent. `backToBack` > 0: that many moves a page frame instead, each followed at once
// by a page frame of its own (colouring_frame_now), so that frames run back to back as in
// the native Painting benchmark; their figures are read straight after each.
async function nativeStrokeInPage(page, points, top, backToBack = 0) {
  return page.evaluate(({points, top, backToBack}) => new Promise((done) => {
    const canvas = Module.canvas;
    const mouse = (type, p) => canvas.dispatchEvent(new PointerEvent(type, {
      pointerId: 1, pointerType: 'mouse', isPrimary: true, button: 0, buttons: 1,
      clientX: p.x, clientY: p.y, bubbles: true, cancelable: true}));
    const f = (w) => Module._colouring_figure(w);
    const rows = [];
    let step = 0, still = 0, settled = false, move = 0, lastFrame = f(2);
    const next = () => {
      const frame = f(2);
      const fresh = frame !== lastFrame;
      lastFrame = frame;
      if (step === 0) mouse('pointerdown', top);
      else if (step === 1) mouse('pointerup', top);
      else if (!settled) {
        still = fresh && f(3) === 0 ? still + 1 : (fresh ? 0 : still);
        if (still >= 30 || step > 1200) {
          settled = true;
          mouse('pointerdown', points[0]);
        }
      } else if (backToBack > 0) {
        for (let i = 0; i < backToBack && move + 1 < points.length; ++i) {
          mouse('pointermove', points[++move]);
          Module._colouring_frame_now();
          rows.push({ms: f(0), game: f(8), present: f(9), sent: f(3)});
        }
        if (move + 1 >= points.length) {
          mouse('pointerup', points[move]);
          done(rows);
          return;
        }
      } else {
        if (move > 0 && fresh) rows.push({ms: f(0), game: f(8), present: f(9), sent: f(3)});
        if (move > 0 && !fresh) rows.push(null);  // a page frame without a game frame
        if (move + 1 < points.length) {
          mouse('pointermove', points[++move]);
        } else if (rows.length >= points.length - 1) {
          mouse('pointerup', points[move]);
          done(rows.slice(0, points.length - 1));
          return;
        } else {
          move = points.length;  // wait one more frame for the last move's figures
        }
      }
      ++step;
      requestAnimationFrame(next);
    };
    requestAnimationFrame(next);
  }), {points, top, backToBack});
}

// The browser's own part of the page frames on the page's thread, traced (the tracing adds a
// cost of its own, so these run apart from the timed strokes): per committed page frame, the
// animation-frame callbacks (the game's frame and the stroke's driver), the input events'
// dispatch, the paint steps and the commit of the frame to the compositor, and all the
// thread's tasks together.
async function tracedStroke(card, sceneIndex, picker, stroke) {
  const context = await phoneContext(browser, {deviceScaleFactor: kNativeRatio});
  const {page, cdp} = await openGame(context, url);
  await openActivity(page, cdp, card, sceneIndex, picker);
  await page.waitForTimeout(1500);
  const points = await nativeBenchPath(page, stroke, 240);
  const top = await design(page, 640, 0.5);
  await browser.startTracing(page, {categories: ['devtools.timeline',
                                                'disabled-by-default-devtools.timeline']});
  const rows = (await nativeStrokeInPage(page, points, top)).filter(Boolean);
  const trace = JSON.parse((await browser.stopTracing()).toString());
  await context.close();
  const events = trace.traceEvents ?? trace;
  const main = new Set(events.filter((e) => e.name === 'thread_name' &&
                                            e.args?.name === 'CrRendererMain')
                             .map((e) => `${e.pid}:${e.tid}`));
  const sums = {};
  for (const e of events) {
    if (e.ph !== 'X' || !main.has(`${e.pid}:${e.tid}`)) continue;
    sums[e.name] = (sums[e.name] ?? 0) + (e.dur ?? 0) / 1000;
  }
  const commits = events.filter((e) => e.name === 'Commit' && e.ph === 'X' &&
                                       main.has(`${e.pid}:${e.tid}`)).length;
  const per = (name) => (sums[name] ?? 0) / Math.max(commits, 1);
  return {commits, game: meanOf(rows, 'game'), callbacks: per('FireAnimationFrame'),
          events: per('EventDispatch'), paint: per('PrePaint') + per('Layerize') +
          per('UpdateLayer') + per('Paint'), commit: per('Commit'), tasks: per('RunTask')};
}

const meanOf = (rows, key) => rows.reduce((a, r) => a + r[key], 0) / rows.length;

async function nativeView(card, sceneIndex, picker, stroke, backToBack = 0) {
  const context = await phoneContext(browser, {deviceScaleFactor: kNativeRatio});
  const {page, cdp} = await openGame(context, url);
  const clock = await page.evaluate(() => ({isolated: self.crossOriginIsolated,
                                            frameNow: !!Module._colouring_frame_now}));
  if (backToBack && !clock.frameNow) {
    await context.close();
    return null;  // a build without the hook
  }
  await openActivity(page, cdp, card, sceneIndex, picker);
  await page.waitForTimeout(1500);
  const points = await nativeBenchPath(page, stroke, 480);
  const top = await design(page, 640, 0.5);
  const rows = await nativeStrokeInPage(page, points, top, backToBack);
  await context.close();
  const missing = rows.filter((r) => r === null).length;
  const played = rows.filter((r) => r !== null);
  const split = played.length > 0 && played[0].game >= 0;
  const part = (from, to) => played.slice(from, to);
  return {clock, missing, split, first: part(0, 240), later: part(240, 480)};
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
  if (!only) {
    const zig = (page) => zigzagPath(page, corners);
    const phone = await painting(card, index, picker, zig);
    report(`${label}: painting frame at DPR 3, median`, phone.median, 'ms', '< 8 ms');
    report(`${label}: painting frame at DPR 3, mean`, phone.mean, 'ms');
    report(`${label}: painting frame at DPR 3, worst`, phone.worst, 'ms');
    const slow = await painting(card, index, picker, zig, {throttle: 4});
    report(`${label}: painting frame at DPR 3, CPU / 4, median`, slow.median, 'ms', '< 16 ms');
    report(`${label}: painting frame at DPR 3, CPU / 4, worst`, slow.worst, 'ms');
  }
  const view = await nativeView(card, index, picker, stroke);
  console.log(`${label}: the native benchmark's stroke in a 1280 x 720 view, one move a frame ` +
              `(clock ${view.clock.isolated ? '5 us' : '100 us'}` +
              `${view.missing ? `, ${view.missing} page frames without a game frame` : ''})`);
  const paced = native[benchName]?.PaintingPaced;
  const backToBack = native[benchName]?.Painting;
  for (const [name, rows, key] of [['moves 1-240 (fresh paint)', view.first, 'first'],
                                   ['moves 241-480 (over its own paint)', view.later, 'later']]) {
    report(`  ${name}: whole page frame, mean`, meanOf(rows, 'ms'), 'ms');
    if (view.split) {
      report(`    of which the game frame (World::Frame), mean`, meanOf(rows, 'game'), 'ms');
      report(`    of which the page's Present (putImageData), mean`, meanOf(rows, 'present'),
             'ms');
    }
    report(`    pixels sent a frame, mean`, meanOf(rows, 'sent'), 'px');
    if (paced) {
      const nativeMs = paced[key];
      report(`  ${name}: native game frame at 60 Hz (PaintingPaced), mean`, nativeMs, 'ms');
      if (view.split) {
        report(`  ${name}: web / native, the game frame (same work)`,
               meanOf(rows, 'game') / nativeMs, 'x', '<= 3x');
      }
      report(`  ${name}: web's whole page frame / native game frame`,
             meanOf(rows, 'ms') / nativeMs, 'x');
    }
    if (backToBack) {
      report(`  ${name}: native game frame back to back (Painting), mean`, backToBack[key],
             'ms');
    }
  }
  if (backToBack) {
    report(`  native Painting's mean over all its frames (back to back)`, backToBack.mean, 'ms');
  }
  const traced = await tracedStroke(card, index, picker, stroke);
  console.log(`${label}: the page's thread while tracing the first 240 moves ` +
              `(${traced.commits} page frames; the tracing adds its own cost)`);
  report(`  game frame (World::Frame), mean`, traced.game, 'ms');
  report(`  animation-frame callbacks (game and driver) a page frame`, traced.callbacks, 'ms');
  report(`  input events' dispatch a page frame`, traced.events, 'ms');
  report(`  paint steps a page frame`, traced.paint, 'ms');
  report(`  commit to the compositor a page frame`, traced.commit, 'ms');
  report(`  all the thread's tasks a page frame`, traced.tasks, 'ms');
  // The same moves with the frames back to back, 8 a page frame.
  const hot = await nativeView(card, index, picker, stroke, 8);
  if (hot) {
    console.log(`${label}: the same stroke, frames back to back (8 a page frame)`);
    for (const [name, rows, key] of [['moves 1-240', hot.first, 'first'],
                                     ['moves 241-480', hot.later, 'later']]) {
      report(`  ${name}: game frame (World::Frame), mean`, meanOf(rows, 'game'), 'ms');
      report(`  ${name}: game frame (World::Frame), median`, median(rows.map((r) => r.game)),
             'ms');
      report(`  ${name}: page's Present, mean`, meanOf(rows, 'present'), 'ms');
      if (backToBack) {
        report(`  ${name}: native game frame back to back (Painting), mean`, backToBack[key],
               'ms');
        report(`  ${name}: web / native, the game frame (same work)`,
               meanOf(rows, 'game') / backToBack[key], 'x', '<= 3x');
      }
    }
  }
}
if (only) {
  await close();
  process.exit(0);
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
