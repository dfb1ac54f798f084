#pragma once

#include <string>

class TestPortal;

// The sample portal of the demonstration: a folder of the portal's files, each served at
// its path within the folder, with "{PORTAL}" in its text files (".xml", ".cnf", ".jsp",
// ".htm", ".html") replaced by the portal's host and port. The statistics script answers
// its query too.
void ServeSampleFolder(TestPortal& portal, const std::string& folder);
