// Where the game's buttons are on a canvas of a given size: the desktop game's headless driver
// lays the same scenes out at the same pixel size and says where each object's centre is.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {decodePng, meanColour} from './png.mjs';
import {repoRoot} from './paths.mjs';

export function desktopBinary() {
  const candidates = [process.env.EGGCHUTE_DESKTOP,
                      path.join(repoRoot, 'build/test/eggchute'),
                      path.join(repoRoot, 'build/dev/eggchute'),
                      path.join(repoRoot, 'build/release/eggchute')];
  const found = candidates.find((file) => file && fs.existsSync(file));
  if (!found) {
    throw new Error('no desktop eggchute binary to lay the scenes out (set EGGCHUTE_DESKTOP)');
  }
  return found;
}

// Runs the desktop game headless on a script; its standard output.
export function runDriver(args, scriptLines) {
  return execFileSync(desktopBinary(), ['--headless', '--script', '-', ...args], {
    input: [...scriptLines, ''].join('\n'),
    encoding: 'utf8',
    env: {...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy',
          ALSOFT_DRIVERS: 'null'},
  });
}

const cache = new Map();

// The share of the screen's height round an object's centre whose mean colour stands for it.
const patchShare = 0.01;

// Where NAME is after `steps` (driver commands) from a first start, on a screen of that size,
// and how it looks there: {screen: [x, y] pixels, radius, colour: mean [r, g, b] round it}.
export function objectLook({width, height, lang, steps = [], name}) {
  const key = JSON.stringify([width, height, lang, steps, name]);
  if (cache.has(key)) {
    return cache.get(key);
  }
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'eggchute-layout-'));
  try {
    const picture = path.join(scratch, 'screen.png');
    const output = runDriver(['--size', `${width}x${height}`, '--lang', lang, '--seed', '1',
                              '--data', path.join(scratch, 'data')],
                             [...steps, `object ${name}`, `screenshot ${picture}`]);
    const line = JSON.parse(output.trim().split('\n').pop());
    if (!line.found || !line.screen) {
      throw new Error(`${name} is not on screen after: ${steps.join('; ')}`);
    }
    const radius = Math.max(2, Math.round(height * patchShare));
    const colour = meanColour(decodePng(fs.readFileSync(picture)), line.screen[0],
                              line.screen[1], radius);
    const look = {screen: line.screen, radius, colour};
    cache.set(key, look);
    return look;
  } finally {
    fs.rmSync(scratch, {recursive: true, force: true});
  }
}

// The driver steps that bring a first start to each screen the tests tap on.
export const screens = {
  privacy: [],
  menu: ['tap Accept', 'run 7'],
  gameQuestion: ['tap Accept', 'run 7', 'tap GameA', 'run 0.5'],
};
