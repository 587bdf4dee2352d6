// What the browser tests and the benchmark share: the server, the browser at a phone's
// landscape size, real touch input through the DevTools protocol, and read-backs of the
// game's canvas and figures.
import {mkdirSync} from 'node:fs';
import {chromium} from 'playwright-core';
import {serve} from './serve.mjs';

export const kPhone = {width: 844, height: 390, ratio: 3};
export const kBuild = process.env.COLOURING_WEB_BUILD || 'build/web';
export const kShots = process.env.COLOURING_WEB_SHOTS || 'build/web-test';
const kBrowser = process.env.CHROMIUM || '/usr/bin/chromium';

export async function startBrowser(serveOptions = {}) {
  const {server, url} = await serve(kBuild, 0, serveOptions);
  const browser = await chromium.launch({
    executablePath: kBrowser,
    args: ['--no-sandbox', '--autoplay-policy=user-gesture-required',
           ...(process.env.CHROMIUM_FLAGS ? process.env.CHROMIUM_FLAGS.split(' ') : [])],
  });
  mkdirSync(kShots, {recursive: true});
  return {server, url, browser, close: async () => { await browser.close(); server.close(); }};
}

// A phone in landscape: 844 x 390 CSS pixels, three pixels to one, touch.
export async function phoneContext(browser, extra = {}) {
  return browser.newContext({
    viewport: {width: kPhone.width, height: kPhone.height}, deviceScaleFactor: kPhone.ratio,
    hasTouch: true, isMobile: true, ...extra,
  });
}

// Opens the page and waits until the game plays its frames. Collects what the console says.
export async function openGame(context, url, {timeout = 30000} = {}) {
  const page = await context.newPage();
  const log = {errors: [], warnings: [], all: []};
  page.on('console', (m) => {
    log.all.push(`${m.type()}: ${m.text()}`);
    if (m.type() === 'error') log.errors.push(m.text());
    if (m.type() === 'warning') log.warnings.push(m.text());
  });
  page.on('pageerror', (e) => log.errors.push(String(e)));
  await page.goto(url);
  await waitForGame(page, timeout);
  const cdp = await context.newCDPSession(page);
  return {page, log, cdp};
}

export async function waitForGame(page, timeout = 30000) {
  // Until the program has started, its functions may not answer yet.
  await page.waitForFunction(() => {
    try {
      return Module._colouring_figure(2) > 3;
    } catch {
      return false;
    }
  }, null, {timeout});
}

export const figure = (page, which) => page.evaluate((w) => Module._colouring_figure(w), which);
export const scene = (page) => figure(page, 4);

// Waits for `count` more game frames.
export async function frames(page, count) {
  const start = await figure(page, 2);
  await page.waitForFunction(([s, c]) => Module._colouring_figure(2) >= s + c, [start, count]);
}

export async function waitForScene(page, index, timeout = 15000) {
  await page.waitForFunction((i) => Module._colouring_figure(4) === i, index, {timeout});
  await frames(page, 3);
}

// Where the active object `name` is on the page, in CSS pixels, or null.
export async function where(page, name) {
  return page.evaluate((n) => Module.colouringWhere(n), name);
}

// A point of the game's 1280 x 720 design (y down from the top), in CSS pixels of the page,
// letterboxed as the game is: the largest 16:9 area in the middle.
export async function design(page, x, y) {
  const size = page.viewportSize();
  const scale = Math.min(size.width / 1280, size.height / 720);
  return {x: (size.width - 1280 * scale) / 2 + x * scale,
          y: (size.height - 720 * scale) / 2 + y * scale};
}

// Real touches through the browser's input pipeline (the page sees Pointer Events). A point's
// `radius` (CSS pixels, 4 unless given) is its contact's size: the events' width is twice it.
export async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p, i) => ({x: p.x, y: p.y, id: p.id ?? i,
                                               radiusX: p.radius ?? 4, radiusY: p.radius ?? 4,
                                               force: 1})),
  });
}

export async function tap(page, cdp, at) {
  await touch(cdp, 'touchStart', [at]);
  await frames(page, 2);
  await touch(cdp, 'touchEnd', []);
  await frames(page, 2);
}

export async function tapOn(page, cdp, name) {
  const at = await where(page, name);
  if (!at) throw new Error(`no active ${name} on the page`);
  await tap(page, cdp, at);
}

// A drag of one finger from `from` to `to` in `steps` moves, a frame apart; `radius` as for
// touch().
export async function drag(page, cdp, from, to, steps = 12, radius = undefined) {
  await touch(cdp, 'touchStart', [{...from, radius}]);
  await frames(page, 1);
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await touch(cdp, 'touchMove', [{x: from.x + (to.x - from.x) * t,
                                    y: from.y + (to.y - from.y) * t, radius}]);
    await frames(page, 1);
  }
  await touch(cdp, 'touchEnd', []);
  await frames(page, 3);
}

// The canvas's pixels at CSS points, as [r, g, b] each.
export async function pixels(page, points) {
  return page.evaluate((ps) => {
    const canvas = Module.canvas;
    const ratio = canvas.width / canvas.getBoundingClientRect().width;
    const context = canvas.getContext('2d');
    // The canvas is shown upside down (its rows count from the bottom, as the game's do).
    const row = (y) => canvas.height - 1 - Math.floor(y * ratio);
    return ps.map((p) => Array.from(context.getImageData(Math.floor(p.x * ratio), row(p.y), 1, 1)
                                        .data).slice(0, 3));
  }, points);
}

export const same = (a, b) => a.every((v, i) => v === b[i]);

// Points along a segment, not counting its ends.
export function along(from, to, count) {
  return Array.from({length: count}, (_, i) => {
    const t = (i + 1) / (count + 1);
    return {x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t};
  });
}

// Menu -> a card -> its first picture, through real taps; waits for the scene.
export async function openActivity(page, cdp, card, sceneIndex, withPicker = true) {
  await tapOn(page, cdp, card);
  if (withPicker) {
    await frames(page, 20);
    await tapOn(page, cdp, 'Level0');
  }
  await waitForScene(page, sceneIndex);
  await page.waitForTimeout(500);  // the scene's palette slides in
}
