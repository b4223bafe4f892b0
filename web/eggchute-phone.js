// The page's care of a player by touch: the browser's Back as the game's Back key, a pause
// for every loss of the screen, sound that follows the game's pause and the page's
// visibility, and full screen with the landscape lock asked for on the first tap. Loaded
// before eggchute-page.js, which calls window.eggchutePhone.start() with the module's settings
// and .screenChanged() when its turn screen comes or goes. What it does shows on <html> as
// data attributes: audio, clock (the game's: stopped, going), screen (shown, lost) and back
// (armed while Back is the game's).
(function () {
  'use strict';

  const root = document.documentElement;

  function game(name) {
    const call = window.Module && window.Module[name];
    return typeof call === 'function' ? call : null;
  }

  function running() {
    return root.dataset.stage === 'running';
  }

  // ---- sound ------------------------------------------------------------------------------

  // Every audio context the game makes is kept: it runs only while a tap or key has let sound
  // start, the game's clock goes and the page is shown; else it is suspended.
  const audioContexts = [];
  let soundAllowed = false;
  let gamePaused = false;

  function soundWanted() {
    return soundAllowed && !gamePaused && document.visibilityState === 'visible';
  }

  function markAudio() {
    root.dataset.audio = audioContexts.length
      ? audioContexts.every((c) => c.state === 'running') ? 'running' : 'suspended'
      : 'none';
  }

  function followSound() {
    const wanted = soundWanted();
    for (const context of audioContexts) {
      if (wanted && context.state === 'suspended') {
        context.resume().catch(() => {});
      } else if (!wanted && context.state === 'running') {
        context.suspend().catch(() => {});
      }
    }
  }

  const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    const Kept = class extends NativeAudioContext {
      constructor(...args) {
        super(...args);
        audioContexts.push(this);
        this.addEventListener('statechange', markAudio);
        markAudio();
        followSound();
      }
    };
    window.AudioContext = Kept;
    window.webkitAudioContext = Kept;
  }

  function gamePausedChanged(paused) {
    gamePaused = paused;
    root.dataset.clock = paused ? 'stopped' : 'going';
    followSound();
  }

  // ---- losing the screen ------------------------------------------------------------------

  // A hidden page or a phone held upright is a loss of focus to the game, so a run pauses.
  // The return is told two animation frames later: a loss that came while the page was hidden
  // (and ran no frames) is heard first, and pauses.
  let screenLost = false;

  function screenChanged() {
    const lost = document.visibilityState !== 'visible' || root.dataset.turn === '1';
    followSound();
    if (lost === screenLost) {
      return;
    }
    screenLost = lost;
    root.dataset.screen = lost ? 'lost' : 'shown';
    const tell = game('_eggchute_screen_shown');
    if (!tell || !running()) {
      return;
    }
    if (lost) {
      tell(0);
    } else {
      requestAnimationFrame(() => requestAnimationFrame(() => screenLost || tell(1)));
    }
  }

  document.addEventListener('visibilitychange', screenChanged);

  // ---- Back -------------------------------------------------------------------------------

  // While the game runs the page keeps a history entry of its own, so the browser's Back (and
  // a phone's) takes that entry and the game hears its Back key instead of the page closing.
  // Browsers skip entries made without a tap, so one is made at each tap while none is kept.
  let backArmed = false;

  function armBack() {
    if (backArmed || !running()) {
      return;
    }
    history.pushState({eggchuteBack: true}, '');
    backArmed = true;
    root.dataset.back = 'armed';
  }

  window.addEventListener('popstate', () => {
    if (!backArmed) {
      return;
    }
    backArmed = false;
    root.dataset.back = 'used';
    const back = game('_eggchute_back');
    if (back) {
      back();
    }
  });

  // ---- the first tap ----------------------------------------------------------------------

  // Landscape is locked where the browser allows it: most allow it only in full screen. Both
  // are asked on a tap's release, which browsers count as the player's gesture (a touch's
  // press is not).
  let asked = false;

  function askFullscreen(pointerType) {
    if (asked) {
      return;
    }
    asked = true;
    const orientation = screen.orientation;
    const lock = () => orientation && orientation.lock
      ? orientation.lock('landscape').catch(() => {})
      : undefined;
    const wantsFullscreen = pointerType === 'touch' && document.fullscreenEnabled &&
                            !document.fullscreenElement;
    if (wantsFullscreen) {
      root.requestFullscreen({navigationUI: 'hide'}).then(lock, lock);
    } else {
      lock();
    }
  }

  function gesture(event) {
    soundAllowed = true;
    followSound();
    armBack();
    if (event.type === 'pointerup') {
      askFullscreen(event.pointerType);
    }
  }

  window.addEventListener('pointerup', gesture, true);
  window.addEventListener('keydown', gesture, true);
  window.addEventListener('touchend', gesture, true);

  // ---- leaving ----------------------------------------------------------------------------

  // The game's exit question answered Yes: a page cannot close, so it leaves full screen and
  // goes back past its own entry to the page the player came from; a tab opened on the game
  // has none, and stays on the game's menu.
  function exitGame() {
    if (document.fullscreenElement && document.exitFullscreen) {
      document.exitFullscreen().catch(() => {});
    }
    root.dataset.back = 'left';
    const steps = backArmed && history.length > 2 ? 2 : 1;
    backArmed = false;
    history.go(-steps);
  }

  window.eggchutePhone = {
    // The module's settings gain what the game tells the page.
    start(module) {
      module.eggchutePaused = gamePausedChanged;
      module.eggchuteExit = exitGame;
    },
    screenChanged,
  };
})();
