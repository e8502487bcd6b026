#!/usr/bin/env python3
"""The texts of a PDF page as bare_qpainter_form draws them: reads `pdftotext -bbox-layout`
output on stdin and writes one text a line, "LEFT TOP HEIGHT TEXT" in points, tab-separated."""
import html
import re
import sys

LINE = re.compile(r'<line xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">(.*?)</line>', re.S)
WORD = re.compile(r'<word[^>]*>(.*?)</word>', re.S)

for left, top, bottom, body in LINE.findall(sys.stdin.read()):
    text = ' '.join(html.unescape(word) for word in WORD.findall(body))
    height = float(bottom) - float(top)
    sys.stdout.write(f'{float(left):.2f}\t{float(top):.2f}\t{height:.2f}\t{text}\n')
