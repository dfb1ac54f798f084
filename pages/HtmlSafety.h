#pragma once

#include <string>

// Making feed text safe to put into the generated pages. A feed may carry anything; in a
// page it must not run script, load frames, navigate a pane or fire a link command.
// Texts are code page 1250 bytes; only ASCII is ever looked at or changed.

// A title, caption or channel text inserted as text: "<", ">" and both quotes escaped.
// "&" is kept, so the feed's own entities still show as their characters.
std::string EscapeText(const std::string& text);

// A link from a feed, for an href attribute: character references decoded as the page
// would decode them, white space around it dropped, then quotes, angle brackets,
// back-ticks, white space and control bytes percent-encoded and "&" written as "&amp;".
// A link whose scheme is not http, https or mailto (a relative one too) becomes "#".
std::string SafeLinkUrl(const std::string& url);

// A link from a feed as a page follows it: character references decoded as the page would
// decode them and white space around it dropped. SafeLinkUrl encodes this for an attribute;
// a window that opens a feed's link itself takes this form.
std::string DecodedLink(const std::string& url);

// A URL or local path that the program chose itself (a picture file, a feed URL), for an
// attribute: encoded the same way, without the scheme check.
std::string SafeAttributeUrl(const std::string& path);

// A picture URL from a feed for a src attribute, encoded like a link; "" when it is not
// an http or https URL.
std::string SafePictureUrl(const std::string& url);

// The text with control bytes, blanks and the listed characters written as "%XX".
std::string PercentEncode(const std::string& text, const std::string& alsoEncoded);

// A file path for a URL: every byte but ASCII letters, digits, "-", ".", "_", "~" and "/"
// written as "%XX", so the path's UTF-8 bytes survive a page in any encoding and nothing
// in it can end or change the URL or the attribute it stands in.
std::string PercentEncodePath(const std::string& path);

// True for a URL that may be handed to the desktop's opener: it begins with "http://",
// "https://" or "mailto:" (letter case ignored).
bool IsOpenableUrl(const std::string& url);

// An item description: simple formatting, lists, links and http(s) pictures are kept,
// rebuilt from their allowed attributes; every other element is dropped (script, style,
// frames, objects, forms and the like with their content), so is every comment, and a "<"
// or ">" that is not part of a kept tag is escaped. Open elements are closed at the end.
std::string SanitizeDescription(const std::string& html);
