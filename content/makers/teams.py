"""The ids of the lobby's teams, in the order in which teams are created."""
import random

TEAM_IDS = 100_000  # the lobby creates no team once they are spent
ID_SEED = 20260


def make(assets):
    ids = [f"T{number:06}" for number in random.Random(ID_SEED).sample(range(1_000_000), TEAM_IDS)]
    # Entry 0 is never taken.
    assets.text("A_Config/TeamCopy", "+".join(["T000000", *ids]))
