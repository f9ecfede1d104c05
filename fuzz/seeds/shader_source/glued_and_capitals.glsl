  #beginglslvertexshader FragmentShader name extra
	#endglsl; words
#BEGINGLSL x y
