#!/usr/bin/env python3
"""Copies the assets into the browser build's staging folder, the sounds re-encoded as IMA ADPCM WAV.

SDL_LoadWAV decodes IMA ADPCM itself, so the game loads the smaller files unchanged (a quarter of the
bytes); everything else is copied byte for byte (records and configurations must match the native
game's).

    stage_assets.py <assets> <staging> <stamp>
"""
import os
import shutil
import struct
import sys

STEPS = [
    7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80,
    88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544,
    598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749,
    3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635,
    13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767]
INDEX_STEP = [-1, -1, -1, -1, 2, 4, 6, 8]
BLOCK_ALIGN = 512  # bytes per mono block: 4 header bytes and 1016 samples, plus the header's own sample
SAMPLES_PER_BLOCK = (BLOCK_ALIGN - 4) * 2 + 1


def read_pcm16_mono(path):
    """(rate, samples) of a 16-bit mono PCM WAV, or None for anything else (copied unchanged)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        return None
    pos, fmt, pcm = 12, None, None
    while pos + 8 <= len(data):
        tag, size = data[pos:pos + 4], struct.unpack_from("<I", data, pos + 4)[0]
        body = data[pos + 8:pos + 8 + size]
        if tag == b"fmt ":
            fmt = struct.unpack_from("<HHIIHH", body)
        elif tag == b"data":
            pcm = body
        pos += 8 + size + (size & 1)
    if not fmt or not pcm or fmt[0] != 1 or fmt[1] != 1 or fmt[5] != 16:
        return None
    count = len(pcm) // 2
    return fmt[2], struct.unpack(f"<{count}h", pcm[:count * 2])


def encode_block(samples, index):
    """One block: the first sample in the header, the rest as nibbles (low nibble first)."""
    predictor = samples[0]
    out = bytearray(struct.pack("<hBB", predictor, index, 0))
    nibbles = []
    for sample in samples[1:]:
        step = STEPS[index]
        diff = sample - predictor
        code = 0
        if diff < 0:
            code = 8
            diff = -diff
        delta = step >> 3
        if diff >= step:
            code |= 4
            diff -= step
            delta += step
        step >>= 1
        if diff >= step:
            code |= 2
            diff -= step
            delta += step
        step >>= 1
        if diff >= step:
            code |= 1
            delta += step
        # The decoder's own arithmetic, so both stay in step.
        predictor = predictor - delta if code & 8 else predictor + delta
        predictor = max(-32768, min(32767, predictor))
        index = max(0, min(88, index + INDEX_STEP[code & 7]))
        nibbles.append(code)
    if len(nibbles) & 1:
        nibbles.append(0)
    out += bytes(nibbles[i] | (nibbles[i + 1] << 4) for i in range(0, len(nibbles), 2))
    return out, index


def encode_ima(rate, samples):
    # SDL drops a short last block, so it is filled up by holding the last sample (under 50 ms).
    samples = list(samples) + [samples[-1]] * (-len(samples) % SAMPLES_PER_BLOCK)
    blocks, index = bytearray(), 0
    for start in range(0, len(samples), SAMPLES_PER_BLOCK):
        block, index = encode_block(samples[start:start + SAMPLES_PER_BLOCK], index)
        blocks += block
    avg = rate * BLOCK_ALIGN // SAMPLES_PER_BLOCK
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, rate, avg, BLOCK_ALIGN, 4, 2, SAMPLES_PER_BLOCK)
    fact = struct.pack("<I", len(samples))
    body = (b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"fact" + struct.pack("<I", 4) + fact +
            b"data" + struct.pack("<I", len(blocks)) + bytes(blocks) + (b"\0" if len(blocks) & 1 else b""))
    return b"RIFF" + struct.pack("<I", len(body)) + body


def stage(src, dst):
    wanted = set()
    for root, _, files in os.walk(src):
        rel = os.path.relpath(root, src)
        for name in files:
            source = os.path.join(root, name)
            target = os.path.normpath(os.path.join(dst, rel, name))
            wanted.add(target)
            if os.path.exists(target) and os.path.getmtime(target) >= os.path.getmtime(source):
                continue
            os.makedirs(os.path.dirname(target), exist_ok=True)
            sound = rel.split(os.sep)[0] == "Sounds" and name.lower().endswith(".wav")
            pcm = read_pcm16_mono(source) if sound else None
            if pcm:
                with open(target + ".part", "wb") as f:
                    f.write(encode_ima(*pcm))
                os.replace(target + ".part", target)
            else:
                shutil.copyfile(source, target)
    # A file gone from the assets leaves the package too.
    for root, _, files in os.walk(dst):
        for name in files:
            path = os.path.normpath(os.path.join(root, name))
            if path not in wanted:
                os.remove(path)


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: stage_assets.py <assets> <staging> <stamp>")
    stage(sys.argv[1], sys.argv[2])
    with open(sys.argv[3], "w"):
        pass


if __name__ == "__main__":
    main()
