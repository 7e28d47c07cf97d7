# Helpers shared by the recipes (a recipe starts with `. "$SOUNDS/lib.sh"`).
# Every layer is made at HEADROOM dBFS so that mixing, filters and reverb never clip;
# intermediate files are 24-bit so the quiet layers lose nothing. The driver makes the
# final 16-bit file and sets its level.
HEADROOM=-12

# tone FILE SECONDS DECAY WAVE FREQ [RATIO WEIGHT]...
# One note of WAVE (sine, triangle, square, sawtooth, pluck) at FREQ Hz plus optional sine
# overtones (a frequency ratio and its weight), falling about 100 dB over DECAY seconds
# (an exponential ring; a DECAY longer than SECONDS keeps it ringing until the cut).
tone() {
    file=$1 seconds=$2 decay=$3 wave=$4 freq=$5
    shift 5
    voices="$wave $freq"
    mix="1v1"
    channel=1
    while [ $# -ge 2 ]; do
        channel=$((channel + 1))
        voices="$voices sine $(awk "BEGIN { print $freq * $1 }")"
        mix="$mix,${channel}v$2"
        shift 2
    done
    # shellcheck disable=SC2086 # voices is a list of synth arguments
    "$SOX" -n -r 44100 -b 24 "$file" synth "$decay" $voices remix "$mix" gain -n "$HEADROOM" \
        fade q 0.003 fade l 0 "$decay" "$decay" trim 0 "$seconds" fade q 0 -0 0.02
}

# later FILE SECONDS: the sound in FILE starts SECONDS later.
later() {
    "$SOX" "$1" "$WORK/later.wav" pad "$2"
    mv "$WORK/later.wav" "$1"
}

# room FILE TAIL FADE REVERBERANCE: writes $OUT from FILE with TAIL seconds of room for
# the echo, a small room's reverb and the last FADE seconds faded out.
# (Reverb and the fade run as two commands: sox misjudges the length after reverb.)
room() {
    "$SOX" "$1" "$WORK/room-dry.wav" pad 0 "$2"
    "$SOX" "$WORK/room-dry.wav" "$WORK/room-wet.wav" reverb "$4" 50 40 100 0 -3
    "$SOX" "$WORK/room-wet.wav" "$OUT" fade q 0 -0 "$3"
}

# Note frequencies (Hz) of the equal-tempered scale.
A3=220.00 E3=164.81
C5=523.25 D5=587.33 E5=659.26 F5=698.46 G5=783.99 A5=880.00 B5=987.77
C6=1046.50 D6=1174.66 E6=1318.51 G6=1567.98 A6=1760.00 B6=1975.53 C7=2093.00
