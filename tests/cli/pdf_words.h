#pragma once

// Reads a PDF back with `pdftotext -bbox` (poppler-utils): every page's size and every word with its box.

#include <string>
#include <vector>

namespace talvoren::test {

struct PdfWord {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::string text;  // UTF-8, XML entities as pdftotext writes them
};

struct PdfWordsPage {
  double width = 0, height = 0;
  std::vector<PdfWord> words;
};

/// Whether pdftotext can be run.
bool havePdfToText();

/// The pages of `pdf`; empty when pdftotext fails.
std::vector<PdfWordsPage> pdfWords(const std::string& pdf);

/// The words of `pdf` that lie (with a tolerance of a tenth of a point) outside the printable area, which
/// is the page less `margin` points at every edge, as "page N: word" texts.
std::vector<std::string> wordsOutside(const std::vector<PdfWordsPage>& pages, double margin);

}  // namespace talvoren::test
