Name=Caf‚
