"""The two looping tunes, played on a synthesised zither, flute and drum."""
import array
import functools
import io
import math
import operator
import wave
from dataclasses import dataclass

RATE = 22050
PEAK = 0.6  # of full scale
BEATS_PER_BAR = 4
ECHOES = [(0.19, 0.22), (0.43, 0.13)]  # seconds late, loudness
SEMITONES = {"1": 0, "2": 2, "3": 4, "5": 7, "6": 9}
SCALE = sorted(semitone + 12 * octave for semitone in SEMITONES.values() for octave in range(-3, 3))


@dataclass
class Tune:
    """Melodies are in numbered notation, a word to a beat: ' and , shift a note by an octave, two notes in a word
    share the beat, and - holds the note before."""

    tonic: float  # hertz
    tempo: int  # beats a minute
    phrases: dict  # name: (melody, the bass note of each bar)
    form: str  # phrases in order; the flute plays a capital, the zither a small letter
    figure: list  # the accompaniment's half beats, in scale steps above the bass; None rests
    drum: list  # (beat of the bar, loudness)


TUNES = {
    "Normal": Tune(
        tonic=293.66,
        tempo=64,
        form="aBAc",
        figure=[0, 3, 5, None, 6, None, 5, None],
        drum=[],
        phrases={
            "a": ("3 56 5 - | 32 1 2 - | 3 5 61' 65 | 3 - - -", "1 5, 6, 1"),
            "b": ("6 - 1' 2'1' | 6 53 5 - | 3 23 5 32 | 2 - - -", "6, 1 6, 5,"),
            "c": ("6 53 2 - | 35 32 6, - | 5,6, 1 23 2 | 1 - - -", "2 6, 5, 1"),
        },
    ),
    "Battle": Tune(
        tonic=349.23,
        tempo=96,
        form="aAbBcA",
        figure=[0, None, 3, 5, 0, 3, 5, 3],
        drum=[(0, 1.0), (1.5, 0.45), (2, 0.7), (3.5, 0.35)],
        phrases={
            "a": ("6, 6,1 2 3 | 53 21 2 - | 3 35 6 53 | 21 5, 6, -", "6, 5, 6, 6,"),
            "b": ("6 - 56 1' | 65 3 5 - | 35 65 3 21 | 2 35 3 -", "2 1 2 6,"),
            "c": ("66 53 55 32 | 33 21 2 - | 6,1 23 56 1'6 | 53 21 5, -", "6, 5, 2 5,"),
        },
    ),
}


def _pitches(word):
    """The notes of a word, in semitones above the tonic."""
    pitches = []
    for sign in word:
        if sign in SEMITONES:
            pitches.append(SEMITONES[sign])
        else:
            pitches[-1] += {"'": 12, ",": -12}[sign]
    return pitches


def _notes(melody):
    """Each note as [first beat, beats held, pitch]."""
    notes = []
    for beat, word in enumerate(melody.replace("|", " ").split()):
        if word == "-":
            notes[-1][1] += 1
            continue
        pitches = _pitches(word)
        notes += [[beat + index / len(pitches), 1 / len(pitches), pitch] for index, pitch in enumerate(pitches)]
    return notes


def _shaped(samples, attack, release):
    """Ramps both ends to silence, so that no note clicks."""
    rise, fall = int(attack * RATE), int(release * RATE)
    for index in range(rise):
        samples[index] *= index / rise
    for index in range(fall):
        samples[-1 - index] *= index / fall
    return samples


@functools.cache
def _zither(hertz, loudness):
    """A plucked string: the higher a partial, the sooner it dies."""
    samples = [0.0] * int(2.0 * RATE)
    for partial, strength in enumerate([1.0, 0.55, 0.3, 0.18, 0.1], start=1):
        step, decay = math.tau * hertz * partial / RATE, (0.7 + 1.1 * partial) / RATE
        audible = min(len(samples), int(5.5 / decay))
        level = strength * loudness
        samples[:audible] = [samples[n] + level * math.exp(-decay * n) * math.sin(step * n) for n in range(audible)]
    return _shaped(samples, attack=0.003, release=0.5)


@functools.cache
def _flute(hertz, seconds):
    """A soft tone that swells, and wavers more the longer it is held."""
    samples = []
    for n in range(int((seconds + 0.12) * RATE)):
        time = n / RATE
        waver = min(time, 1.0) * math.sin(math.tau * 5 * time)
        phase = math.tau * hertz * time + waver * hertz / 900
        tone = math.sin(phase) + 0.25 * math.sin(2 * phase) + 0.09 * math.sin(3 * phase)
        samples.append(tone * (0.46 + 0.04 * waver) / (1 + 0.25 * time))
    return _shaped(samples, attack=0.08, release=0.22)


@functools.cache
def _drum(loudness):
    """A low skin whose pitch sinks after the stroke."""
    times = (n / RATE for n in range(RATE // 2))
    samples = [
        0.7 * loudness * math.exp(-10 * t) * math.sin(math.tau * (72 * t + 2.4 * (1 - math.exp(-28 * t))))
        for t in times
    ]
    return _shaped(samples, attack=0.002, release=0.1)


def _sounds(tune):
    """Every sound of a tune, as (beat, samples)."""

    def hertz(pitch):
        return tune.tonic * 2 ** (pitch / 12)

    start = 0
    for letter in tune.form:
        melody, basses = tune.phrases[letter.lower()]
        for beat, held, pitch in _notes(melody):
            yield start + beat, _flute(hertz(pitch), held * 60 / tune.tempo) if letter.isupper() else _zither(
                hertz(pitch), 0.8
            )
        for bass in basses.split():
            root = SCALE.index(_pitches(bass)[0] - 12)
            for half_beat, steps in enumerate(tune.figure):
                if steps is not None:
                    yield start + half_beat / 2, _zither(hertz(SCALE[root + steps]), 0.22 if steps else 0.38)
            for beat, loudness in tune.drum:
                yield start + beat, _drum(loudness)
            start += BEATS_PER_BAR


def _loop(tune):
    """Mixes the tune. Whatever rings past the end wraps round to the start, so the seam cannot be heard."""
    beat_length = RATE * 60 / tune.tempo
    bars = sum(len(tune.phrases[letter.lower()][1].split()) for letter in tune.form)
    dry = [0.0] * round(bars * BEATS_PER_BAR * beat_length)
    for beat, samples in _sounds(tune):
        start = round(beat * beat_length)
        fitting = min(len(samples), len(dry) - start)
        for at, part in ((start, samples[:fitting]), (0, samples[fitting:])):
            dry[at : at + len(part)] = map(operator.add, dry[at : at + len(part)], part)
    mixed = dry
    for seconds, loudness in ECHOES:
        delay = int(seconds * RATE)
        mixed = [now + loudness * past for now, past in zip(mixed, dry[-delay:] + dry[:-delay])]
    return mixed


def _wav(samples):
    gain = PEAK * 32767 / max(map(abs, samples))
    frames = array.array("h", [int(sample * gain) for sample in samples])
    file = io.BytesIO()
    with wave.open(file, "wb") as writer:
        writer.setparams((1, 2, RATE, 0, "NONE", ""))
        writer.writeframes(frames.tobytes())
    return file.getvalue()


def make(assets):
    for name, tune in TUNES.items():
        assets.music(name, _wav(_loop(tune)))
