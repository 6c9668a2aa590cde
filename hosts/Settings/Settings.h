// The Settings app's own classes. Register them before the app starts.
#pragma once

void SettingsRegisterClasses();
