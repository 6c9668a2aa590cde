// What Foundation adds to the root class: -description and -valueForKey:.
#pragma once

namespace Foundation {

// Adds the methods; done when Foundation is loaded, and harmless to repeat.
void addObjectAdditions();

}  // namespace Foundation
