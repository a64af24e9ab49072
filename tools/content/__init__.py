"""Shared pieces of the content tools: palette, drawing and synthesis."""
