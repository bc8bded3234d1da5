"""Reads a workbook back for the tests.

With the workbook alone, prints what the history test checks: the sheet names joined
by "|", the first sheet's purchase price cell (value and number format), its gross
return cell (value and number format) and its purchase settlement date (a date cell:
the date as yyyy-mm-dd and its number format).

With --cells, prints every sheet's name as "[name]", then each filled cell of it as
"coordinate<TAB>type<TAB>value<TAB>number format", type being "text", "number" or
"date" as the cell is stored (numbers with four decimals, dates as yyyy-mm-dd, text
with "\\", line feeds and tabs written as \\\\, \\n and \\t)."""
import datetime
import sys

import openpyxl


def shown(cell):
    value = cell.value
    if isinstance(value, datetime.datetime):
        return "date", value.date().isoformat()
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        text = str(value).replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t")
        return "text", text
    return "number", f"{value:.4f}"


book = openpyxl.load_workbook(sys.argv[1])
if "--cells" in sys.argv[2:]:
    for sheet in book.worksheets:
        print(f"[{sheet.title}]")
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is not None:
                    kind, value = shown(cell)
                    print(f"{cell.coordinate}\t{kind}\t{value}\t{cell.number_format}")
    sys.exit(0)

print("|".join(book.sheetnames))
sheet = book[book.sheetnames[0]]
price = sheet["B3"]
assert isinstance(price.value, (int, float)), price.value
print(f"B3={price.value:.2f}|{price.number_format}")
ret = sheet["E25"]
assert isinstance(ret.value, (int, float)), ret.value
print(f"E25={ret.value}|{ret.number_format}")
settled = sheet["H29"]
assert isinstance(settled.value, datetime.datetime), settled.value
print(f"H29={settled.value.date().isoformat()}|{settled.number_format}")
