"""The guild boss's two introductions: its own skills, and the player's against it."""
from assets import read_text


def make(assets):
    assets.text("BOSSSkill", read_text("texts/guild_boss_skills.txt").strip())
    assets.text("PayerSkill", read_text("texts/guild_player_skills.txt").strip())
