"""The working day's dialog families, one module each, for make_day_dialogs.py."""
