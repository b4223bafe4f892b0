#!/usr/bin/python3
"""Measures recorded lines, for comparing voices without listening to them.

Usage: tools/voices/measure_voices.py GROUP[@LOW-HIGH]: FILE... [GROUP...: FILE...]
       e.g. measure_voices.py wolf@70-250: assets/voices/wolf_*.ogg rabbit@110-450: ...
Files are .wav or .ogg. LOW-HIGH is the pitch range searched, in Hz (60-900 unless given):
fit it to the voice, or the tracker slips an octave and counts breaks that are not there.

Prints per group the medians of: pitch, spectral centroid, length, voiced share of the loud
frames, harmonic-to-noise ratio (from the normalised autocorrelation peak), the pitch step
between neighbouring voiced frames, the share of steps over 5 semitones (breaks and tracking
slips), the pitch range (10th to 90th percentile) and the count of clipped samples.
Needs python3-numpy and sox.
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np


def read(path):
    with tempfile.TemporaryDirectory() as tmp:
        plain = os.path.join(tmp, "plain.wav")
        subprocess.run(["sox", path, "-c", "1", "-b", "16", plain], check=True)
        with wave.open(plain) as w:
            rate = w.getframerate()
            x = np.frombuffer(w.readframes(w.getnframes()), dtype=np.int16) / 32768.0
    return x, rate


def measure(path, fmin=60.0, fmax=900.0):
    x, rate = read(path)
    win, hop = int(0.04 * rate), int(0.01 * rate)
    lo, hi = int(rate / fmax), int(rate / fmin)
    window = np.hanning(win)
    # The window's own autocorrelation, divided out so long lags are not penalised.
    wac = np.fft.irfft(np.abs(np.fft.rfft(window, 2 * win)) ** 2)[:win]
    wac /= wac[0]
    frames = [x[i:i + win] for i in range(0, len(x) - win, hop)]
    energy = np.array([np.sqrt(np.mean(f ** 2)) for f in frames]) + 1e-12
    loud = energy > energy.max() * 10 ** (-35 / 20)
    f0 = np.zeros(len(frames))
    peak = np.zeros(len(frames))
    for k, (f, ok) in enumerate(zip(frames, loud)):
        if not ok:
            continue
        f = (f - f.mean()) * window
        ac = np.fft.irfft(np.abs(np.fft.rfft(f, 2 * win)) ** 2)[:win]
        nac = ac / (ac[0] + 1e-12) / (wac + 1e-9)
        lag = lo + int(np.argmax(nac[lo:hi]))
        f0[k], peak[k] = rate / lag, min(nac[lag], 0.999)
    voiced = peak > 0.5
    steps = [abs(12 * np.log2(f0[b] / f0[a])) for a, b in zip(range(len(f0) - 1), range(1, len(f0)))
             if voiced[a] and voiced[b]] or [0.0]
    semitones = 12 * np.log2(f0[voiced] / 100) if voiced.any() else np.zeros(1)
    spectrum = np.abs(np.fft.rfft(x))
    freqs = np.fft.rfftfreq(len(x), 1 / rate)
    return {
        "pitch Hz": np.median(f0[voiced]) if voiced.any() else 0,
        "centroid Hz": (spectrum * freqs).sum() / spectrum.sum(),
        "length s": len(x) / rate,
        "voiced": voiced.sum() / max(loud.sum(), 1),
        "HNR dB": np.mean(10 * np.log10(peak[voiced] / (1 - peak[voiced]))) if voiced.any() else 0,
        "step st": np.median(steps),
        "breaks %": 100 * np.mean(np.array(steps) > 5),
        "range st": np.percentile(semitones, 90) - np.percentile(semitones, 10),
        "clipped": int(np.sum(np.abs(x) >= 0.999)),
    }


def main(args):
    groups = {}
    name = None
    for arg in args:
        if arg.endswith(":"):
            name, _, band = arg[:-1].partition("@")
            low, _, high = band.partition("-")
            groups[name] = ((float(low or 60), float(high or 900)), [])
            continue
        if name is None:
            sys.exit(__doc__)
        groups[name][1].append(arg)
    for name, (band, files) in groups.items():
        rows = [measure(f, *band) for f in files]
        summary = ", ".join(
            f"{key} {np.median([r[key] for r in rows]):.2f}" if key != "clipped"
            else f"clipped {sum(r[key] for r in rows)}" for key in rows[0])
        print(f"{name} ({len(rows)}): {summary}")


if __name__ == "__main__":
    main(sys.argv[1:])
