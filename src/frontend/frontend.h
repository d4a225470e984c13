// Frontends show a machine and feed its keyboard: window, terminal or none (headless).
#pragma once
