"""The restaurants: what each level holds day by day (curve), where it
stands (plans), the picture drawn from that floor plan (draw) and the level
file written from it (level)."""
