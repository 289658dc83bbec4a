// The guild of an area group; its records are the backend's too.
#pragma once

#include "protocol/documents.h"
