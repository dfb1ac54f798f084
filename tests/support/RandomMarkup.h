#pragma once

#include <random>
#include <string>

// Random feed-like texts for the differential tests: up to 40 pieces of markup (tags that
// begin with each other's names, CDATA, self-closing and unclosed tags, quotes,
// backslashes, line breaks, NUL and high bytes, XML declarations, channel tags).
std::string RandomMarkup(std::mt19937& rng);

// One random edit: deletes, duplicates or replaces a stretch, inserts a piece or changes
// a byte.
void MutateText(std::string& text, std::mt19937& rng);
