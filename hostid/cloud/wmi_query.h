// One SMBIOS property through WMI.
#pragma once

// 0 with *out the last result object's text in the ANSI code page (a new heap
// text, free()) or null when none gave one; -10103 on failure (*out null).
int wmi_query_property(const char16_t* query, const char16_t* property, char** out);
