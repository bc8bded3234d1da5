"""Prints what the projection test checks of a workbook: the sheet names joined by "|",
the stored rent growth (value and number format), the number of rows of the yearly
sheet and the sale price and IRR of the exit sheet."""
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
print("|".join(book.sheetnames))
growth = book["Assumptions"]["B3"]
assert isinstance(growth.value, (int, float)), growth.value
print(f"{book['Assumptions']['A3'].value}={growth.value:.2f}|{growth.number_format}")
print(f"rows={book['Projection'].max_row}")
exit_sheet = book["Exit and Return"]
price = exit_sheet["B2"]
assert isinstance(price.value, (int, float)), price.value
print(f"{exit_sheet['A2'].value}={price.value}")
irr_row = next(row for row in exit_sheet.iter_rows(min_col=1, max_col=2) if row[0].value == "IRR")
print(f"{irr_row[0].value}={irr_row[1].value}")
