#pragma once
// Who makes Orvane, as the splash and the main dialog show it.

inline constexpr const wchar_t* kVendorWebAddress = L"www.orvane.example";
inline constexpr const wchar_t* kVendorWebUrl = L"http://www.orvane.example/";
inline constexpr const wchar_t* kVendorMailAddress = L"support@orvane.example";
inline constexpr const wchar_t* kVendorMailUrl = L"mailto:support@orvane.example";
