from typing import Any, Mapping, Sequence, Union

from . import Props, Units

def states(data: Any, pair: Sequence[str] = ..., props: Props = ..., units: Units = ...,
           threads: int = ...,
           columns: Union[Sequence[str], Mapping[str, str], None] = ...) -> Any: ...
