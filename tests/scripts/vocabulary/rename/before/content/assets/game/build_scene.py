MainCamera = "camera"  # a variable of the generator: not a tag
s.add("Main Camera", tag="MainCamera", components=[("Engine.UI.RectTransform", {"AnchorMin": [0, 0]})])
s.add("Walker", components=[("Engine.NavMeshAgent", {}), ("Quillfen.Updated", {"Start": 1})])
s.add("Cutscene", components=[("Quillfen.CutsceneManager", {"MainCamera": {"component": 2}})])
