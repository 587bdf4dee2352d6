// The web build's speed in headless Chromium at a phone's size (scripts/web-bench.sh): a
// painting frame in brush and free painting, the same at 4x CPU throttling, an unchanged
// frame, the time to the first menu frame, the worst frame anywhere, the heap per scene.
// Prints the figures; asserts nothing (speed is not a test here).
import {
  design, figure, frames, openActivity, openGame, phoneContext, startBrowser, tapOn, touch,
  waitForScene,
} from './game.mjs';

const {browser, url, close} = await startBrowser();
const results = [];
const report = (name, value, unit, goal) => {
  results.push({name, value, unit, goal});
  console.log(`${name.padEnd(52)} ${value.toFixed(unit === 'MiB' ? 0 : 2).padStart(9)} ${unit}` +
              (goal ? `   (goal ${goal})` : ''));
};

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Frame times while one finger paints a zigzag over the board.
async function strokeFrames(page, cdp, points, count = 60) {
  const times = [];
  await touch(cdp, 'touchStart', [points[0]]);
  await frames(page, 1);
  for (let i = 0; i < count; ++i) {
    const a = points[i % points.length], b = points[(i + 1) % points.length];
    const t = (i % 6) / 6;
    await touch(cdp, 'touchMove', [{x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t}]);
    await frames(page, 1);
    times.push(await figure(page, 0));
  }
  await touch(cdp, 'touchEnd', []);
  await frames(page, 2);
  return times;
}

async function painting(card, sceneIndex, picker, zig, label, throttle) {
  const context = await phoneContext(browser);
  const {page, cdp} = await openGame(context, url);
  await openActivity(page, cdp, card, sceneIndex, picker);
  await page.waitForTimeout(1500);
  const points = [];
  for (const [x, y] of zig) points.push(await design(page, x, y));
  if (throttle) await cdp.send('Emulation.setCPUThrottlingRate', {rate: throttle});
  const times = await strokeFrames(page, cdp, points);
  report(`${label}: painting frame, median${throttle ? `, CPU / ${throttle}` : ''}`, median(times),
         'ms', throttle ? '< 16 ms' : '< 8 ms');
  report(`${label}: painting frame, mean${throttle ? `, CPU / ${throttle}` : ''}`,
         times.reduce((a, b) => a + b, 0) / times.length, 'ms');
  report(`${label}: painting frame, worst${throttle ? `, CPU / ${throttle}` : ''}`,
         Math.max(...times), 'ms');
  await context.close();
}

const brushZig = [[300, 470], [365, 530], [320, 560], [380, 480]];
const freeZig = [[250, 250], [600, 300], [300, 450], [650, 500]];
for (const throttle of [0, 4]) {
  await painting('BrushPaintingButton', 3, true, brushZig, 'brush painting', throttle);
  await painting('FreePaintingButton', 1, false, freeZig, 'free painting', throttle);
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
    report(`wasm heap after ${name}`, bytes / 1048576, 'MiB', '< 128 MiB');
  }
  await context.close();
}
await close();
