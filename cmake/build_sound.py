#!/usr/bin/env python3
"""Makes one sound effect from its recipe (assets/sounds/<role>.sox).

A recipe is a POSIX shell fragment. It runs with `$SOX` (the sox program), `$WORK` (an empty
scratch folder), `$OUT` (the WAV file it must write) and `$SOUNDS` (the recipes' folder, for
the shared helpers in lib.sh) and may call sox as often as it likes.
The result is then finished the same way for every sound: 44.1 kHz 16-bit, a few
milliseconds of fade at both ends against clicks, and the peak normalised to -3 dBFS.

  build_sound.py --sox SOX RECIPE OUTPUT.wav
"""
import argparse
import os
import subprocess
import sys
import tempfile

PEAK_DBFS = -3
FADE_IN_SECONDS = 0.002
FADE_OUT_SECONDS = 0.008


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sox", required=True)
    parser.add_argument("recipe")
    parser.add_argument("output")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="pelomira-sound-") as work:
        raw = os.path.join(work, "raw.wav")
        env = dict(os.environ, SOX=args.sox, WORK=work, OUT=raw,
                   SOUNDS=os.path.dirname(os.path.abspath(args.recipe)))
        made = subprocess.run(["sh", "-e", os.path.abspath(args.recipe)], cwd=work, env=env)
        if made.returncode != 0 or not os.path.isfile(raw):
            print(f"error: {args.recipe}: the recipe did not write $OUT", file=sys.stderr)
            return 1
        finished = args.output + ".tmp.wav"
        subprocess.run([args.sox, "-V1", raw, "-r", "44100", "-b", "16", finished,
                        "fade", "q", str(FADE_IN_SECONDS), "-0", str(FADE_OUT_SECONDS),
                        "gain", "-n", str(PEAK_DBFS)], check=True)
        os.replace(finished, args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
