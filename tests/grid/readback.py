"""Reads a spreadsheet written by the grid and prints what a spreadsheet program would see,
as JSON: the sheet names, every cell's type and value, the number format of each cell and
any warning the reader gave. Used by the grid tests.

usage: readback.py xlsx|xls FILE
       readback.py cfb FILE      (the Workbook stream of a compound file: length and md5)
"""
import datetime
import hashlib
import io
import json
import sys


def cell_json(kind, value, fmt):
    if isinstance(value, (datetime.datetime, datetime.date)):
        value = value.isoformat()
    return {"t": kind, "v": value, "f": fmt}


def read_xlsx(path):
    import openpyxl
    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    rows = []
    for row in sheet.iter_rows():
        line = []
        for c in row:
            if c.value is None:
                line.append(cell_json(None, None, c.number_format))
            elif isinstance(c.value, (datetime.datetime, datetime.date)):
                line.append(cell_json("d", c.value, c.number_format))
            elif isinstance(c.value, str):
                line.append(cell_json("s", c.value, c.number_format))
            else:
                line.append(cell_json("n", c.value, c.number_format))
        rows.append(line)
    return {"sheets": book.sheetnames, "rows": rows, "bold": [c.font.b for c in sheet[1]], "log": ""}


def read_xls(path):
    import xlrd
    log = io.StringIO()
    book = xlrd.open_workbook(path, formatting_info=True, logfile=log, verbosity=0)
    sheet = book.sheet_by_index(0)
    rows = []
    for r in range(sheet.nrows):
        line = []
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            fmt = book.format_map[book.xf_list[cell.xf_index].format_key].format_str
            if cell.ctype == xlrd.XL_CELL_TEXT:
                line.append(cell_json("s", cell.value, fmt))
            elif cell.ctype == xlrd.XL_CELL_NUMBER:
                line.append(cell_json("n", cell.value, fmt))
            elif cell.ctype == xlrd.XL_CELL_DATE:
                t = xlrd.xldate_as_tuple(cell.value, book.datemode)
                line.append(cell_json("d", datetime.datetime(*t), fmt))
            else:
                line.append(cell_json(None, None, fmt))
        rows.append(line)
    bold = [book.font_list[book.xf_list[sheet.cell(0, c).xf_index].font_index].weight >= 700
            for c in range(sheet.ncols)]
    return {"sheets": book.sheet_names(), "rows": rows, "bold": bold, "log": log.getvalue()}


def read_cfb(path):
    from xlrd import compdoc
    log = io.StringIO()
    with open(path, "rb") as f:
        data = f.read()
    doc = compdoc.CompDoc(data, logfile=log)
    stream = doc.get_named_stream("Workbook")
    return {"length": len(stream), "md5": hashlib.md5(stream).hexdigest(), "log": log.getvalue()}


def main():
    kind, path = sys.argv[1], sys.argv[2]
    reader = {"xlsx": read_xlsx, "xls": read_xls, "cfb": read_cfb}[kind]
    json.dump(reader(path), sys.stdout, ensure_ascii=True)


if __name__ == "__main__":
    main()
