// The signing entitlements, carried in a section of the binary of their own
// as the phone's signing tool carries them in its signature. Nothing in the
// program reads them; the system and the package's checks read the file.
asm(".pushsection .entitlements,\"\",@progbits\n"
    ".incbin \"" MB_ENTITLEMENTS_PLIST
    "\"\n"
    ".popsection\n");
