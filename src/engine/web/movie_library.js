// The browser side of WebMoviePlayer: a <video> element over the whole page plays the movie,
// picture and sound, with no controls. The movies are no part of the data package (the first
// frame need not wait for them): the site keeps each at its game path beside the page, and the
// element fetches it from there when it plays (the service worker's copy when offline). The engine polls it once a
// frame; the element goes when the movie ends, fails or is stopped. The page can see the state
// as <html data-movie="playing|ended|failed">.
mergeInto(LibraryManager.library, {
  $eggchuteMovie: {
    video: null,
    state: 0,  // 0 none, 1 playing, 2 ended, 3 failed
    shown: 0,  // pictures shown (or steps of playback time where frames are not reported)
    lastTime: -1,
    error: '',
    mark: function(state, error) {
      eggchuteMovie.state = state;
      if (error) {
        eggchuteMovie.error = error;
      }
      document.documentElement.dataset.movie = ['none', 'playing', 'ended', 'failed'][state];
      if (state !== 1) {
        eggchuteMovie.remove();
      }
    },
    remove: function() {
      var video = eggchuteMovie.video;
      if (video) {
        eggchuteMovie.video = null;
        video.pause();
        video.removeAttribute('src');
        video.load();
        video.remove();
      }
    },
    countFrames: function(video) {
      if (!video.requestVideoFrameCallback) {
        return;
      }
      var next = function() {
        if (eggchuteMovie.video !== video) {
          return;
        }
        eggchuteMovie.shown++;
        video.requestVideoFrameCallback(next);
      };
      video.requestVideoFrameCallback(next);
    },
  },

  eggchute_movie_play__deps: ['$eggchuteMovie'],
  eggchute_movie_play: function(path, red, green, blue, volume) {
    eggchuteMovie.remove();
    eggchuteMovie.shown = 0;
    eggchuteMovie.lastTime = -1;
    eggchuteMovie.error = '';
    // /assets/movies/Clip.mp4 in the game is assets/movies/Clip.mp4 beside the page.
    var address = UTF8ToString(path).replace(/^\/+/, '');
    var video = document.createElement('video');
    eggchuteMovie.video = video;
    video.className = 'eggchute-movie';
    video.playsInline = true;
    video.setAttribute('playsinline', '');
    video.disablePictureInPicture = true;
    video.disableRemotePlayback = true;
    var channel = function(c) { return Math.round(Math.min(Math.max(c, 0), 1) * 255); };
    var style = video.style;
    style.position = 'fixed';
    style.left = style.top = '0';
    style.width = style.height = '100%';
    style.objectFit = 'contain';
    style.zIndex = '10';
    style.background = 'rgb(' + channel(red) + ',' + channel(green) + ',' + channel(blue) + ')';
    video.volume = Math.min(Math.max(volume, 0), 1);
    video.addEventListener('ended', function() {
      if (eggchuteMovie.video === video) {
        eggchuteMovie.mark(2);
      }
    });
    video.addEventListener('error', function() {
      if (eggchuteMovie.video === video) {
        var code = video.error ? video.error.code : 0;
        eggchuteMovie.mark(3, 'the browser cannot fetch or play ' + address + ' (media error ' +
                              code + ')');
      }
    });
    // No controls, no menu: the movie cannot be paused or skipped.
    video.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    video.preload = 'auto';
    video.src = address;
    document.body.appendChild(video);
    eggchuteMovie.mark(1);
    eggchuteMovie.countFrames(video);
    var start = function() { return video.play(); };
    start().catch(function(e) {
      if (eggchuteMovie.video !== video) {
        return;
      }
      if (e && e.name === 'NotAllowedError') {
        // No tap has been seen yet: the browser allows the picture without its sound.
        video.muted = true;
        start().catch(function(again) {
          if (eggchuteMovie.video === video) {
            eggchuteMovie.mark(3, 'the browser refused to play it (' + again.name + ')');
          }
        });
      }
      // Any other refusal comes back as the element's error event.
    });
  },

  eggchute_movie_poll__deps: ['$eggchuteMovie'],
  eggchute_movie_poll: function() {
    var movie = eggchuteMovie;
    if (movie.state === 2) {
      return -1;
    }
    if (movie.state !== 1) {
      return -2;
    }
    var video = movie.video;
    if (!video.requestVideoFrameCallback && video.currentTime !== movie.lastTime) {
      movie.lastTime = video.currentTime;
      movie.shown++;
    }
    return movie.shown;
  },

  eggchute_movie_error__deps: ['$eggchuteMovie'],
  eggchute_movie_error: function(text, size) {
    stringToUTF8(eggchuteMovie.error || 'unknown error', text, size);
  },

  eggchute_movie_stop__deps: ['$eggchuteMovie'],
  eggchute_movie_stop: function() {
    if (eggchuteMovie.state === 1) {
      eggchuteMovie.mark(0);
    }
  },
});
