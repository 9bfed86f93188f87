#!/usr/bin/env python3
"""Levels and loops of a recorded mix (a WAV file), with the standard library only.

    scripts/sound_levels.py FILE.wav [--from S] [--to S] [--lag S ...]

Prints, over the chosen stretch: RMS and peak in dBFS, the spread of 400 ms loudness, the
correlation of the sound with itself a given lag later (default 2 s: 1.0 means it repeats
exactly, 0 not at all) and the strongest such repeat anywhere between 1 and 30 s.

Record a run with the sound library's wave writer, e.g.
    printf '[wave]\\nfile=/tmp/mix.wav\\n' > /tmp/alsoft.conf
    ALSOFT_CONF=/tmp/alsoft.conf ALSOFT_DRIVERS=wave SDL_VIDEODRIVER=offscreen \\
        build/release/app/lowlight --scene 2 --seconds 40
"""
import argparse
import cmath
import math
import struct
import sys


def read_wav(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        sys.exit(f"{path}: not a WAV file")
    pos, fmt, payload = 12, None, None
    while pos + 8 <= len(data):
        cid, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if cid == b"fmt ":
            tag, channels, rate = struct.unpack("<HHI", body[:8])
            bits = struct.unpack("<H", body[14:16])[0]
            if tag == 0xFFFE:  # extensible: the real format is the sub-format's first two bytes
                tag = struct.unpack("<H", body[24:26])[0]
            fmt = (tag, channels, rate, bits)
        elif cid == b"data":
            # A writer that was not closed cleanly leaves the size unset: take what is there.
            payload = data[pos + 8:] if size in (0, 0xFFFFFFFF) or pos + 8 + size > len(data) else body
            break
        pos += 8 + size + (size & 1)
    if not fmt or payload is None:
        sys.exit(f"{path}: no format or no data")
    tag, channels, rate, bits = fmt
    width = bits // 8
    count = len(payload) // width
    if tag == 3 and bits == 32:
        samples = struct.unpack(f"<{count}f", payload[:count * 4])
    elif tag == 1 and bits == 16:
        samples = [s / 32768.0 for s in struct.unpack(f"<{count}h", payload[:count * 2])]
    elif tag == 1 and bits == 32:
        samples = [s / 2147483648.0 for s in struct.unpack(f"<{count}i", payload[:count * 4])]
    elif tag == 1 and bits == 8:
        samples = [(b - 128) / 128.0 for b in payload[:count]]
    else:
        sys.exit(f"{path}: unsupported sample format {tag}/{bits} bits")
    frames = len(samples) // channels
    return rate, channels, samples[:frames * channels]


def db(x):
    return 20 * math.log10(x) if x > 0 else -math.inf


def fft(a, invert=False):
    """In-place iterative radix-2 FFT of a list of complex numbers (length a power of two)."""
    n = len(a)
    j = 0
    for i in range(1, n):
        bit = n >> 1
        while j & bit:
            j ^= bit
            bit >>= 1
        j |= bit
        if i < j:
            a[i], a[j] = a[j], a[i]
    length = 2
    while length <= n:
        w = cmath.exp((2j if invert else -2j) * math.pi / length)
        half = length // 2
        ws = [1 + 0j]
        for _ in range(half - 1):
            ws.append(ws[-1] * w)
        for start in range(0, n, length):
            for k in range(half):
                u, v = a[start + k], a[start + k + half] * ws[k]
                a[start + k], a[start + k + half] = u + v, u - v
        length <<= 1
    return a


def correlation(mono, lag):
    n = len(mono) - lag
    if n <= 0:
        return 0.0
    a, b = mono[:n], mono[lag:]
    num = math.fsum(x * y for x, y in zip(a, b))
    den = math.sqrt(math.fsum(x * x for x in a) * math.fsum(y * y for y in b))
    return num / den if den > 0 else 0.0


def strongest_repeat(mono, rate, lo, hi):
    """Best normalised self-correlation over lags lo..hi seconds, searched on a coarse copy
    (blocks of 32 samples) with an FFT, then refined at the full rate around the best lag."""
    block = 32
    coarse = [math.fsum(mono[i:i + block]) / block for i in range(0, len(mono) - block + 1, block)]
    crate = rate / block
    n = 1
    while n < 2 * len(coarse):
        n <<= 1
    spectrum = fft([complex(x) for x in coarse] + [0j] * (n - len(coarse)))
    auto = fft([abs(c) ** 2 for c in spectrum], invert=True)
    energy = [0.0]
    for x in coarse:
        energy.append(energy[-1] + x * x)
    best, best_lag = -1.0, 0
    for lag in range(max(1, int(lo * crate)), min(len(coarse) - 1, int(hi * crate))):
        overlap = len(coarse) - lag
        e1, e2 = energy[overlap], energy[-1] - energy[lag]
        if e1 <= 0 or e2 <= 0 or overlap < crate * 2:
            continue
        r = (auto[lag].real / n) / math.sqrt(e1 * e2)
        if r > best:
            best, best_lag = r, lag
    if best_lag == 0:
        return 0.0, 0.0
    centre = best_lag * block
    fine = max(((correlation(mono, l), l) for l in range(max(1, centre - block), centre + block + 1, 4)))
    return fine[0], fine[1] / rate


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("wav")
    ap.add_argument("--from", dest="start", type=float, default=0.0, help="skip this many seconds")
    ap.add_argument("--to", dest="end", type=float, default=None, help="stop here (seconds)")
    ap.add_argument("--lag", type=float, action="append", help="lags to test in seconds (default 2)")
    ap.add_argument("--no-search", action="store_true", help="skip the 1-30 s repeat search")
    args = ap.parse_args()

    rate, channels, samples = read_wav(args.wav)
    frames = len(samples) // channels
    first = int(args.start * rate)
    last = frames if args.end is None else min(frames, int(args.end * rate))
    if last - first < rate:
        sys.exit("less than a second of sound in the chosen stretch")
    cut = samples[first * channels:last * channels]
    mono = [math.fsum(cut[i:i + channels]) / channels for i in range(0, len(cut), channels)]

    rms = math.sqrt(math.fsum(x * x for x in cut) / len(cut))
    peak = max(abs(x) for x in cut)
    win = int(0.4 * rate) * channels
    shorts = sorted(math.sqrt(math.fsum(x * x for x in cut[i:i + win]) / win) for i in range(0, len(cut) - win + 1, win))
    print(f"file {args.wav}: {rate} Hz, {channels} ch, {frames / rate:.1f} s; measured {args.start:.1f}-{last / rate:.1f} s")
    print(f"rms {db(rms):6.1f} dBFS   peak {db(peak):6.1f} dBFS")
    if shorts:
        pick = lambda q: shorts[min(len(shorts) - 1, int(q * len(shorts)))]
        print(f"400 ms loudness: 10% {db(pick(0.1)):6.1f}  median {db(pick(0.5)):6.1f}  90% {db(pick(0.9)):6.1f}  "
              f"max {db(shorts[-1]):6.1f} dBFS; silent windows (< -60 dBFS) {sum(1 for s in shorts if db(s) < -60)} "
              f"of {len(shorts)}")
    for lag in args.lag or [2.0]:
        print(f"self-correlation at {lag:.2f} s: {correlation(mono, int(lag * rate)):.3f}")
    if not args.no_search:
        r, lag = strongest_repeat(mono, rate, 1.0, 30.0)
        print(f"strongest repeat 1-30 s: {r:.3f} at {lag:.3f} s")


if __name__ == "__main__":
    main()
