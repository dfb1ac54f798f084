#pragma once

#include <string>

// Files the program writes once and reads again much later: the banner ("baner.htm"), the
// statistics response ("staty.htm") and the suggested sources ("kansetup.cnf"). Their
// content is kept in memory too, so that a data folder taken away while the program runs
// (a cleaning tool, a sync tool) loses none of it: a kept file found missing is written
// again from memory when it is next read.

// Writes the content through a temporary file and keeps it. False when it could not be
// written; it is kept all the same.
bool WriteKeptFile(const std::string& path, const std::string& content);

// Keeps what the file now holds (a download just stored it); nothing when it cannot be read.
void KeepFileContent(const std::string& path);

// The file's content. A file that is missing gives the content kept for it, which is
// written there again. False, with `content` empty, when there is neither; `error`, when
// given, gets the error number of the read.
bool ReadKeptFile(const std::string& path, std::string& content, int* error = nullptr);

// Forgets every kept content: for tests, which run the program many times in one process.
void ForgetKeptFiles();
