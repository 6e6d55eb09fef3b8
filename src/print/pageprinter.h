#pragma once

class QPrinter;
class TPrintPage;

// The document title of every print job of the preview.
inline constexpr char kReportTitle[] = "Link Quality & RSSI Indication";

// Presets a printer for the page: A4 landscape, 10 mm margins, 1 copy, no duplex, all
// pages, automatic paper bin, the report title as the document name.
void presetPagePrinter(QPrinter &printer);

// Prints the page as shown, every picture at its place and size, scaled from page pixels
// (96 per inch) to the printer's resolution with the page's top-left corner on the paper's
// top-left corner. What lies past the page or the paper is cut off. Returns false when the
// printer cannot start the job (for example an output file that cannot be written).
bool printPage(QPrinter &printer, const TPrintPage &page);
