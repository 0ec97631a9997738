Gamma=2=3
Name=sRGB
Last=end