MainCamera = "camera"  # a variable of the generator: not a tag
s.add("Main Camera", tag="ViewCamera", components=[("Engine.UI.LayoutBox", {"AnchorLow": [0, 0]})])
s.add("Walker", components=[("Engine.NavWalker", {}), ("Quillfen.Updated", {"Start": 1})])
s.add("Cutscene", components=[("Quillfen.CutsceneManager", {"MainCamera": {"component": 2}})])
