// Headless Chromium from the system (never a downloaded build), started so that it reaches
// for no network of its own. Playwright gives every launch a new, empty profile folder and
// removes it at close.
import {execFileSync} from 'node:child_process';
import {chromium} from 'playwright-core';

function findChromium() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], {encoding: 'utf8'}).trim();
    } catch {
      // not this name
    }
  }
  throw new Error('no chromium on PATH (apt-get install chromium)');
}

export const chromiumFlags = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--use-gl=swiftshader',
  '--enable-unsafe-swiftshader',
  // The game keeps its pace in a page that is not in front, as a player's tab is.
  '--disable-background-timer-throttling',
  '--disable-renderer-backgrounding',
  '--disable-backgrounding-occluded-windows',
];

export function launch() {
  return chromium.launch({executablePath: findChromium(), headless: true, args: chromiumFlags});
}

// A browser with a profile in `folder`, as a player's is: what only such a profile allows
// (installing the page as an app) is asked of it. Resolves to its one context.
export function launchProfile(folder, contextOptions) {
  return chromium.launchPersistentContext(folder, {executablePath: findChromium(),
                                                   headless: true, args: chromiumFlags,
                                                   ...contextOptions});
}

// The viewports the game is tried at.
export const viewports = {
  desktop: {viewport: {width: 1280, height: 720}, deviceScaleFactor: 1},
  phone: {viewport: {width: 844, height: 390}, deviceScaleFactor: 3, isMobile: true,
          hasTouch: true},
  portrait: {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true,
             hasTouch: true},
};
