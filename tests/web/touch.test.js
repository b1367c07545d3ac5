'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { serve, launch, PHONE, phonePage, sceneIs, summary } = require('./support');

// Where the controls sit on an 844 x 390 screen: the stick bottom left, the look pad over the
// right half, FIRE on the right edge.
const STICK = { x: 94, y: 300 };
const LOOK = { x: 520, y: 330 };
const FIRE = { x: 776, y: 180 };

let server;
let browser;
test.before(async () => {
  server = await serve();
  browser = await launch();
});
test.after(async () => {
  if (browser) await browser.close();
  if (server) server.stop();
});

test('a match played by touch alone, the stick, the look pad and FIRE held at once, plays to a result', async () => {
  const context = await browser.newContext(PHONE);
  const page = await phonePage(context);
  await page.goto(server.url + '?scene=tdm&seed=1&seconds=150');
  await sceneIs(page, 'tdm');
  await page.touchscreen.tap(422, 40);  // the tap that lets the sound start
  await page.waitForSelector('#tap', { state: 'hidden' });
  const cdp = await context.newCDPSession(page);
  const points = (t) => [
    { id: 0, x: STICK.x + 30 * Math.sin(t / 2), y: STICK.y - 45 },  // forward, weaving
    { id: 1, x: LOOK.x + 60 * Math.sin(t), y: LOOK.y - 10 * Math.cos(t) },  // sweeping the view
    { id: 2, x: FIRE.x, y: FIRE.y },
  ];
  const start = points(0).map((p) => ({ ...p, x: p.id === 0 ? STICK.x : p.x, y: p.id === 0 ? STICK.y : p.y }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: start });
  let t = 0;
  while (!page.lines.some((l) => l.startsWith('{"summary":'))) {
    t += 0.1;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(t) });
    await page.waitForTimeout(100);
    if (t > 400) break;
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }).catch(() => {});
  const run = await summary(page, 5000);
  assert.notStrictEqual(run.result, 'none', JSON.stringify(run));
  assert.ok(run.result_time > 0 && run.result_time < 150, JSON.stringify(run));
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});
