// The kit reads and writes JSON in nearly every file: the JSON library joins the standard headers.
#pragma once

#include "Standard.h"

#include <nlohmann/json.hpp>
