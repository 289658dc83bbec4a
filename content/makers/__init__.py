"""One module for each group of assets; see ../generate.py."""
