// The real game on a phone's page, by touch: the policy's "Details" opens the policy page the
// build carries, the browser's Back opens the level's exit question, and a phone turned upright
// mid-run pauses the run, which stays paused once turned back.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';
import {viewports} from './lib/chromium.mjs';
import {openGame, shot, tapObject, waitForData, waitForLook, waitForScene,
        watchConsole} from './lib/game.mjs';
import {screens} from './lib/layout.mjs';
import {browserAndSite} from './lib/suite.mjs';

const lang = 'English';
const inLevel = [...screens.gameQuestion, 'tap Yes', 'run 3'];
const playing = [...inLevel, 'tap WhatToDo/No', 'run 1'];

// The game's clock as it tells the page: going in play, stopped in a pause or a question.
function waitForClock(page, state) {
  return waitForData(page, (s) => document.documentElement.dataset.clock === s, state);
}

describe('the game on a phone', () => {
  const suite = browserAndSite();

  test('Back asks whether to leave the run; an upright phone pauses it', {timeout: 300_000},
       async () => {
    const context = await suite.browser.newContext(viewports.phone);
    const page = await context.newPage();
    const messages = watchConsole(page);
    const tap = (steps, name) => tapObject(page, {lang, steps, name}, {touch: true});
    try {
      await openGame(page, `${suite.site.url}?lang=${lang}&seed=1`);
      await waitForScene(page, 'Privacy');
      await waitForLook(page, {lang, steps: screens.privacy, name: 'Accept'});
      // "Details" opens the policy the build carries, in a page of its own.
      const [policy] = await Promise.all([context.waitForEvent('page'),
                                          tap(screens.privacy, 'PolicyLink')]);
      await policy.waitForLoadState();
      assert.match(policy.url(), /\/privacy\.html$/);
      assert.match(await policy.textContent('section[lang=en]'), /whole family/);
      assert.ok(await policy.isVisible('section[lang=en] h1'));
      await policy.close();
      await tap(screens.privacy, 'Accept');
      await waitForLook(page, {lang, steps: screens.menu, name: 'GameA'});
      await tap(screens.menu, 'GameA');
      await waitForLook(page, {lang, steps: screens.gameQuestion, name: 'Yes'});
      await tap(screens.gameQuestion, 'Yes');
      await waitForScene(page, 'level_1');
      await waitForLook(page, {lang, steps: inLevel, name: 'WhatToDo/No'});
      await tap(inLevel, 'WhatToDo/No');

      await page.evaluate(() => history.back());
      await waitForLook(page, {lang, steps: [...playing, 'key escape', 'run 0.5'],
                               name: 'Dialog'});
      await shot(page, 'phone-back-question');
      // No leaves the run paused; the veil's disc plays on.
      const asked = [...playing, 'key escape', 'run 0.5'];
      await tap(asked, 'Dialog/No');
      const paused = [...playing, 'tap Pause', 'run 0.5'];
      await waitForLook(page, {lang, steps: paused, name: 'PauseDisc'});
      await tap(paused, 'PauseDisc');
      await waitForClock(page, 'going');

      await page.setViewportSize(viewports.portrait.viewport);
      await page.waitForFunction(() => document.documentElement.dataset.screen === 'lost');
      await waitForClock(page, 'stopped');
      await page.waitForTimeout(1_000);
      await page.setViewportSize(viewports.phone.viewport);
      await waitForLook(page, {lang, steps: paused, name: 'PauseDisc'});
      await page.waitForTimeout(500);
      await waitForClock(page, 'stopped');
      await shot(page, 'phone-turned-back-paused');
    } catch (error) {
      await shot(page, 'phone-game-failed').catch(() => {});
      error.message += '\nconsole:\n' + messages.slice(-40).join('\n');
      throw error;
    } finally {
      await context.close();
    }
  });
});
