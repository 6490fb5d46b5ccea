// Splits arbitrary text: the items joined by commas give the text back, and
// there is one item more than there are commas.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "toolkit/CircularLabels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::wstring text;
  for (std::size_t i = 0; i < size; ++i) text.push_back(data[i] % 4 == 0 ? L',' : static_cast<wchar_t>(data[i]));
  std::vector<std::wstring> items{L"before"};
  GaugeV3::SplitCommaList(text, items);
  if (items.front() != L"before") std::abort();
  const auto commas = static_cast<std::size_t>(std::count(text.begin(), text.end(), L','));
  if (items.size() != commas + 2) std::abort();
  std::wstring joined;
  for (std::size_t i = 1; i < items.size(); ++i) joined += (i > 1 ? L"," : L"") + items[i];
  if (joined != text) std::abort();
  return 0;
}
