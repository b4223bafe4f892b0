// The real game in its page, in headless Chromium, played as a player would: the first start
// through the policy and the menu into Game A, the autoplayer's play to the next level, and
// the saved run resumed after a reload, at a desktop window; the same start by a finger at a
// phone's landscape screen, kept over a reload; and a phone held upright, asked to turn.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';
import {viewports} from './lib/chromium.mjs';
import {openGame, pageState, reloadGame, shot, tapObject, waitForData, waitForLook,
        waitForScene, watchConsole} from './lib/game.mjs';
import {screens} from './lib/layout.mjs';
import {putSavedStore, savedStore} from './lib/saved.mjs';
import {browserAndSite} from './lib/suite.mjs';

// The autoplayer reaches 200 in about five minutes of play, and 1000 from 800 in three.
const levelTimeout = 12 * 60_000;
const endingTimeout = 10 * 60_000;
const playTimeout = 20 * 60_000;

function scenesSince(page, start) {
  return page.evaluate((from) => window.eggchuteTimeline.slice(from).map((f) => f.scene), start);
}

async function withPage(browser, kind, body) {
  const context = await browser.newContext(viewports[kind]);
  const page = await context.newPage();
  const messages = watchConsole(page);
  try {
    await body(page);
  } catch (error) {
    await shot(page, `${kind}-failed`).catch(() => {});
    error.message += '\nconsole:\n' + messages.slice(-40).join('\n');
    throw error;
  } finally {
    await context.close();
  }
}

// The first start as a player makes it: the policy, the menu, Game A and its question, into
// level_1 with the autoplayer on; taps by a finger where the screen is a touch screen.
async function startGameA(page, site, kind, lang) {
  const touch = Boolean(viewports[kind].hasTouch);
  const accept = {lang, steps: screens.privacy, name: 'Accept'};
  const gameA = {lang, steps: screens.menu, name: 'GameA'};
  const yes = {lang, steps: screens.gameQuestion, name: 'Yes'};
  await openGame(page, `${site.url}?lang=${lang}&bot=1&seed=1`);
  await waitForScene(page, 'Privacy');
  await waitForLook(page, accept);
  await shot(page, `${kind}-1-privacy`);

  await tapObject(page, accept, {touch});
  // The tap woke the sound.
  await waitForData(page, () => document.documentElement.dataset.audio === 'running');
  await waitForScene(page, 'ChooseTheGame');
  await waitForLook(page, gameA);
  await shot(page, `${kind}-2-menu`);

  await tapObject(page, gameA, {touch});
  await waitForLook(page, yes);
  await shot(page, `${kind}-3-question`);
  await tapObject(page, yes, {touch});
  await waitForScene(page, 'level_1');
}

async function firstRunToTheNextLevel(browser, site, kind) {
  await withPage(browser, kind, async (page) => {
    await startGameA(page, site, kind, 'English');
    await shot(page, `${kind}-4-level_1`);

    await waitForScene(page, 'level_2', levelTimeout);
    await shot(page, `${kind}-5-level_2`);
    // The save point went out to IndexedDB before the page goes.
    await waitForData(page, () => document.documentElement.dataset.store === 'saved');

    await reloadGame(page);
    await waitForScene(page, 'level_2');
    // Straight back into the run: no policy, no menu on the way.
    const scenes = await scenesSince(page, 0);
    assert.ok(!scenes.includes('Privacy') && !scenes.includes('ChooseTheGame'),
              'scenes after the reload: ' + scenes.join(', '));
    assert.equal((await pageState(page)).restored, 'yes');
    await shot(page, `${kind}-6-resumed`);
  });
}

describe('the game in the page', () => {
  const suite = browserAndSite();

  test('desktop window: first start, Game A, the next level, resumed after a reload',
       {timeout: playTimeout}, () => firstRunToTheNextLevel(suite.browser, suite.site, 'desktop'));

  // The level change and its resume run the same code at every size, and the desktop test
  // plays them out; a second five-minute run would take CI past its hour. The phone plays by
  // touch into a level, keeps the accepted policy over a reload, and resumes a saved run.
  test('phone in landscape, by touch: into a level, kept over a reload, a saved run resumed',
       {timeout: playTimeout}, async () => {
    const kind = 'phone';
    const lang = 'English';
    await withPage(suite.browser, kind, async (page) => {
      await startGameA(page, suite.site, kind, lang);
      await page.waitForTimeout(6_000);  // a few catches by the autoplayer
      await shot(page, `${kind}-4-level_1`);
      await waitForData(page, () => document.documentElement.dataset.store === 'saved');

      await reloadGame(page);
      // The policy stays accepted; a run below 200 is not kept, so the menu opens.
      await waitForScene(page, 'ChooseTheGame');
      const scenes = await scenesSince(page, 0);
      assert.ok(!scenes.includes('Privacy'), 'scenes after the reload: ' + scenes.join(', '));
      assert.equal((await pageState(page)).restored, 'yes');
      await shot(page, `${kind}-5-menu-again`);
    });
    await withPage(suite.browser, kind, async (page) => {
      await putSavedStore(page, suite.site.url,
                          savedStore({Accepted: 1, Scores: 250, Fouls: 1, GameMode: 1}));
      await openGame(page, `${suite.site.url}?lang=${lang}&seed=1`);
      await waitForScene(page, 'level_2');
      const scenes = await scenesSince(page, 0);
      assert.ok(!scenes.includes('ChooseTheGame'), 'scenes: ' + scenes.join(', '));
      await shot(page, `${kind}-6-resumed`);
    });
  });

  test('a run saved at 800 plays on to the ending movie, which holds the game to its end',
       {timeout: playTimeout}, async () => {
    const lang = 'English';
    const saved = {Accepted: 1, Scores: 800, Fouls: 0, GameMode: 0};
    await withPage(suite.browser, 'desktop', async (page) => {
      await putSavedStore(page, suite.site.url, savedStore(saved));
      await openGame(page, `${suite.site.url}?lang=${lang}&bot=1&seed=1`);
      await waitForScene(page, 'level_5');
      // A player's tap on a chute lets the browser give the movie its sound.
      const chute = {lang, steps: Object.entries(saved).map(([k, v]) => `setpref ${k} int ${v}`)
                                        .concat(['run 4']), name: 'LD'};
      await tapObject(page, chute);
      await shot(page, 'ending-1-level_5');

      await waitForData(page, () => document.documentElement.dataset.movie === 'playing',
                        undefined, endingTimeout);
      await page.waitForFunction(() => {
        const video = document.querySelector('video.eggchute-movie');
        return video && video.currentTime > 1;
      }, undefined, {timeout: 30_000, polling: 100});
      const video = await page.evaluate(() => {
        const v = document.querySelector('video.eggchute-movie');
        const r = v.getBoundingClientRect();
        return {muted: v.muted, volume: v.volume, controls: v.controls, paused: v.paused,
                covers: r.left <= 0 && r.top <= 0 && r.right >= innerWidth &&
                        r.bottom >= innerHeight};
      });
      assert.deepEqual(video, {muted: false, volume: 1, controls: false, paused: false,
                               covers: true});
      await shot(page, 'ending-2-movie');

      await waitForData(page, () => document.documentElement.dataset.movie === 'ended',
                        undefined, 60_000);
      assert.equal(await page.$('video.eggchute-movie'), null);
      assert.equal((await pageState(page)).scene, 'level_5');
      await shot(page, 'ending-3-after');
    });
  });

  // A screen that does not change is paced by timers: the suite.browser, asked for no animation
  // frames, neither updates the page's rendering nor composites it 60 times a second.
  test('a still screen asks for no animation frames and still answers a tap', async () => {
    const lang = 'English';
    await withPage(suite.browser, 'desktop', async (page) => {
      await page.addInitScript(() => {
        const request = window.requestAnimationFrame.bind(window);
        window.eggchuteAnimationFrames = 0;
        window.requestAnimationFrame = (callback) => {
          ++window.eggchuteAnimationFrames;
          return request(callback);
        };
      });
      await openGame(page, `${suite.site.url}?lang=${lang}`);
      await waitForScene(page, 'Privacy');
      const accept = {lang, steps: screens.privacy, name: 'Accept'};
      await waitForLook(page, accept);
      await page.waitForTimeout(1_000);  // the still stretch, then a second counted
      const before = await page.evaluate(() => window.eggchuteAnimationFrames);
      await page.waitForTimeout(1_000);
      assert.equal(await page.evaluate(() => window.eggchuteAnimationFrames) - before, 0);
      await tapObject(page, accept);
      await waitForScene(page, 'ChooseTheGame');
    });
  });

  test('phone held upright: the turn screen, then the game once turned',
       {timeout: playTimeout}, async () => {
    const lang = 'Russian';
    await withPage(suite.browser, 'portrait', async (page) => {
      await openGame(page, `${suite.site.url}?lang=${lang}`);
      await waitForScene(page, 'Privacy');
      assert.equal((await pageState(page)).turn, '1');
      assert.ok(await page.isVisible('#turn'));
      assert.match(await page.textContent('#turn'), /Поверните телефон/);
      await shot(page, 'portrait-1-turn');

      await page.setViewportSize(viewports.phone.viewport);
      await waitForData(page, () => document.documentElement.dataset.turn === '0');
      assert.ok(!(await page.isVisible('#turn')));
      const accept = {lang, steps: screens.privacy, name: 'Accept'};
      await waitForLook(page, accept);
      await shot(page, 'portrait-2-turned');
      await tapObject(page, accept, {touch: true});
      await waitForScene(page, 'ChooseTheGame');
      await shot(page, 'portrait-3-menu');
    });
  });
});
