"""Prints what the history test checks of a workbook: the sheet names joined by "|",
the first sheet's purchase price cell (value and number format) and its gross return
cell (value and number format)."""
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
print("|".join(book.sheetnames))
sheet = book[book.sheetnames[0]]
price = sheet["B3"]
assert isinstance(price.value, (int, float)), price.value
print(f"B3={price.value:.2f}|{price.number_format}")
ret = sheet["E25"]
assert isinstance(ret.value, (int, float)), ret.value
print(f"E25={ret.value}|{ret.number_format}")
