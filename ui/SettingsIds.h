#pragma once

// Identifiers of the settings view's controls.
constexpr int ID_START_CHANNEL_RADIO = 8031;
constexpr int ID_BAR_EDGE_RADIO = 8032;
constexpr int ID_PROXY_SETTINGS = 8035;
constexpr int ID_SETTINGS_NOTEBOOK = 8044;
// Every box of a feed on the first page, offered or own: its window name is the feed URL.
constexpr int ID_SOURCE_CHECK = 8045;
constexpr int ID_ADD_SOURCE = 8046;
