#include "pdf_words.h"

#include <cstdio>
#include <cstdlib>

#include "support/test_paths.h"

namespace talvoren::test {

namespace {

double attribute(const std::string& line, const std::string& name) {
  std::size_t at = line.find(name + "=\"");
  return at == std::string::npos ? 0.0 : std::strtod(line.c_str() + at + name.size() + 2, nullptr);
}

}  // namespace

bool havePdfToText() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

std::vector<PdfWordsPage> pdfWords(const std::string& pdf) {
  const std::string html = pdf + ".bbox.html";
  const std::string cmd = "pdftotext -bbox '" + pdf + "' '" + html + "' 2>/dev/null";
  std::vector<PdfWordsPage> pages;
  if (std::system(cmd.c_str()) != 0) return pages;
  const std::string text = readFileBytes(html);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.find("<page ") != std::string::npos) {
      pages.push_back({attribute(line, "width"), attribute(line, "height"), {}});
    } else if (line.find("<word ") != std::string::npos && !pages.empty()) {
      PdfWord w{attribute(line, "xMin"), attribute(line, "yMin"), attribute(line, "xMax"), attribute(line, "yMax"), ""};
      std::size_t open = line.find('>'), close = line.rfind("</word>");
      if (open != std::string::npos && close != std::string::npos && close > open)
        w.text = line.substr(open + 1, close - open - 1);
      pages.back().words.push_back(w);
    }
  }
  return pages;
}

std::vector<std::string> wordsOutside(const std::vector<PdfWordsPage>& pages, double margin) {
  constexpr double Tolerance = 0.1;
  std::vector<std::string> out;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const PdfWordsPage& page = pages[p];
    for (const PdfWord& w : page.words) {
      if (w.xMin < margin - Tolerance || w.yMin < margin - Tolerance || w.xMax > page.width - margin + Tolerance ||
          w.yMax > page.height - margin + Tolerance)
        out.push_back("page " + std::to_string(p + 1) + ": " + w.text);
    }
  }
  return out;
}

}  // namespace talvoren::test
